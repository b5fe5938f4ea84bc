// Crafted files, and mutants the mutation run found, through the wave
// reader and through the real module in the panel host: each must agree
// with the model and end at the step its layout calls for, with no crash
// while its buffer plays.
#include <gtest/gtest.h>

#include "fuzz/cue_check.h"
#include "fuzz/memory_io.h"
#include "fuzz/reader_check.h"
#include "testrig/wave_model.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#pragma GCC diagnostic pop

namespace {

struct CraftedCase {
    const char* name;
    Bytes (*make)();
    const char* readerEnd;  // the step that ends the reader's run
    const char* moduleEnd;  // the step that ends the module's load, if the rules fix it
};

void PrintTo(const CraftedCase& c, std::ostream* os)
{
    *os << c.name;
}

Bytes Data(size_t n = 4000)
{
    return Chunk("data", Pattern(n, 9));
}

// A format chunk with a block align of its own choosing.
Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align)
{
    return Chunk("fmt ", FormatBody(tag, channels, rate, bits, align));
}

const CraftedCase CASES[] = {
    {"Plain", [] { return Riff({PcmFormat(1, 22050, 16), Data()}); }, "reads ok", "buffer filled"},
    {"DataBeforeFormat", [] { return Riff({Data(), PcmFormat(1, 22050, 16)}); }, "reads ok", "buffer filled"},
    {"OddChunkAndPadBeforeData",
     [] { return Riff({PcmFormat(1, 22050, 16), Chunk("junk", Pattern(3)), Data()}); }, "reads ok", "buffer filled"},
    {"FormatOf14Bytes",
     [] {
         Bytes body = FormatBody(1, 1, 22050, 16);
         body.resize(14);
         return Riff({Chunk("fmt ", body), Data()});
     },
     "open 0xE101", "open failed 0xE101"},
    {"SevenBytes", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0}; }, "open 0x109", "open failed 0x109"},
    {"FormTypeCutShort", [] { return Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}; }, "open 0xE101", "open failed 0xE101"},
    // The extra count comes from "da" of the data chunk's id: 0x6164 bytes
    // that the file does not hold.
    {"NonPcmExtraCountFromDataId", [] { return Riff({Chunk("fmt ", FormatBody(3, 1, 22050, 32)), Data()}); },
     "open 0xE101", "open failed 0xE101"},
    {"NoDataChunk", [] { return Riff({PcmFormat(1, 22050, 16), Chunk("LIST", Pattern(10))}); }, "seek 0x109", "no data chunk"},
    {"DataLongerThanFile", [] { return Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(1000), 40000)}); },
     "read 0xE103", "buffer of silence (read failed)"},
    // Wine's own search would wrap onto the same header and loop forever.
    {"ChunkSizeWrapsPosition",
     [] { return Riff({PcmFormat(1, 22050, 16), Chunk("junk", Pattern(4), 0xFFFFFFF7), Data()}); }, "seek 0x109", "no data chunk"},
    {"StreamedSizes", [] { return Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(4000), 0xFFFFFFFF)}, "WAVE", 0xFFFFFFFF); },
     "read 0xE103", "buffer of silence (read failed)"},
    {"DataBeyondRiffEnd", [] { return Riff({PcmFormat(1, 22050, 16), Data()}, "WAVE", 28); }, "seek 0x109", "no data chunk"},
    {"Rate99", [] { return Riff({PcmFormat(1, 99, 16), Data()}); }, "reads ok", "rate outside 100-200000 Hz"},
    {"BlockAlignNotChannelsTimesBits", [] { return Riff({Format(1, 1, 22050, 16, 3), Data()}); }, "reads ok",
     "refused by DirectSound 0x80070057"},
    {"Extensible", [] { return Riff({Chunk("fmt ", Concat({FormatBody(0xFFFE, 1, 22050, 16), {22, 0}, Pattern(22)})), Data()}); },
     "reads ok", "not PCM"},
    // Found by the mutation run (seed 1, case 3786): 64-bit float samples
    // under the PCM tag. Wine's DirectSound would take the buffer and its
    // mixer thread then jump to a garbage address while it plays.
    {"Pcm64Bit", [] { return Riff({Format(1, 1, 22050, 64, 8), Data(8000)}); }, "reads ok", "PCM samples over 32 bits"},
    {"Pcm32Bit", [] { return Riff({Format(1, 1, 22050, 32, 4), Data(8000)}); }, "reads ok", "buffer filled"},
};

class Crafted : public testing::TestWithParam<CraftedCase> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(MemoryIoInstall());
        rig = new CueRig;
        std::string error;
        ASSERT_TRUE(rig->Start(error)) << error;
    }
    static void TearDownTestSuite()
    {
        std::vector<std::string> differences;
        rig->Stop(differences);
        EXPECT_TRUE(differences.empty()) << differences.front();
        delete rig;
    }
    static CueRig* rig;
};
CueRig* Crafted::rig = nullptr;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return text;
}

TEST_P(Crafted, AgreesWithTheModelAndEndsWhereItShould)
{
    const CraftedCase& c = GetParam();
    const Bytes file = c.make();
    std::vector<std::string> reader, module;
    EXPECT_EQ(CheckReader(file, 1, reader), c.readerEnd);
    EXPECT_TRUE(reader.empty()) << Lines(reader);
    const std::string end = rig->Fire(file, module);
    EXPECT_TRUE(module.empty()) << Lines(module);
    // Where the rules leave the end open, agreeing with the model is all.
    if (c.moduleEnd) {
        EXPECT_EQ(end, c.moduleEnd);
    }
    // The buffer plays on for a while: the mixer runs over it.
    Sleep(100);
}

INSTANTIATE_TEST_SUITE_P(Files, Crafted, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<CraftedCase>& info) { return std::string(info.param.name); });

}  // namespace

// What the run without heap checking calls a leak: growth between nearly
// every two looks, not one step such as Wine's DirectSound was seen to take.
TEST(HeapJudgement, SteadyGrowthIsALeakAndOneStepIsNot)
{
    struct Case {
        const char* name;
        std::vector<uint64_t> points;
        bool leak;
    };
    const uint64_t k = 1024;
    const Case cases[] = {
        {"flat", {200 * k, 200 * k, 201 * k, 200 * k, 200 * k, 200 * k, 200 * k, 200 * k, 200 * k}, false},
        {"one step of 70 KB", {200 * k, 200 * k, 200 * k, 270 * k, 270 * k, 270 * k, 270 * k, 270 * k, 270 * k}, false},
        {"two steps", {200 * k, 260 * k, 260 * k, 260 * k, 260 * k, 330 * k, 330 * k, 330 * k, 330 * k}, false},
        {"12 bytes a load, 350 loads a look", {200 * k, 204 * k, 208 * k, 212 * k, 216 * k, 220 * k, 224 * k,
                                                228 * k, 232 * k}, true},
        {"steady with one pause", {200 * k, 210 * k, 220 * k, 220 * k, 230 * k, 240 * k, 250 * k, 260 * k, 270 * k},
         true},
        {"steady but small in all", {200 * k, 201 * k, 202 * k, 203 * k, 204 * k, 205 * k, 206 * k, 207 * k, 208 * k},
         false},
        {"one look only", {200 * k}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeapGrowsSteadily(c.points), c.leak) << c.name;
}
