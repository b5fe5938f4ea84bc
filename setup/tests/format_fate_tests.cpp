// What becomes of a format record, as one table: each record's fate with
// the cue (and what Windows' DirectSound refuses of its request) and with a
// conversion (who reads its samples, or why nobody does). Each record is
// also written to a file and given to the module's own check, which must
// say what the judgement says the cue does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/wave_record.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"
#include "testrig/riff_builder.h"

namespace {

constexpr uint16_t EXT = WAVE_TAG_EXTENSIBLE;
constexpr uint32_t NO_RATE = 0;  // the byte rate that follows from rate and block align

struct Record {
    uint16_t tag, channels;
    uint32_t rate;
    uint16_t bits;
    int align = -1;               // channels x bits / 8 unless given
    uint32_t byteRate = NO_RATE;  // rate x block align unless given
    Bytes extra = {};             // after cbSize; none and no cbSize for plain PCM
};

// The extensible form's 22 bytes: valid bits, the speakers, the sub-format.
Bytes Extensible(uint32_t subTag, uint16_t validBits, uint32_t mask)
{
    Bytes b;
    PutU16(b, validBits);
    PutU32(b, mask);
    PutU32(b, subTag);
    const uint8_t tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), tail, tail + 12);
    return b;
}

// The format chunk's body as a file stores it.
Bytes Chunk(const Record& r)
{
    const uint16_t align = uint16_t(r.align >= 0 ? r.align : r.channels * r.bits / 8);
    Bytes b;
    PutU16(b, r.tag);
    PutU16(b, r.channels);
    PutU32(b, r.rate);
    PutU32(b, r.byteRate != NO_RATE ? r.byteRate : r.rate * align);
    PutU16(b, align);
    PutU16(b, r.bits);
    if (r.tag != WAVE_TAG_PCM || !r.extra.empty()) {
        PutU16(b, uint16_t(r.extra.size()));
        b.insert(b.end(), r.extra.begin(), r.extra.end());
    }
    return b;
}

// The record as the wave reader gives it: cbSize 0 for a 16-byte chunk.
Bytes Stored(const Record& r)
{
    Bytes b = Chunk(r);
    if (b.size() == 16)
        PutU16(b, 0);
    return b;
}

struct FateCase {
    const char* name;
    Record record;
    CueFileCheck cue;
    BufferRefusal buffer;
    SampleReader reader;
    ConvertRefusal convert;
};

void PrintTo(const FateCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr auto PLAYS = CUE_FILE_PLAYS, NOT_PCM = CUE_FILE_NOT_PCM, BAD_RATE = CUE_FILE_BAD_RATE,
               WIDE_BITS = CUE_FILE_WIDE_BITS;
constexpr auto MAKE_SOUND = SampleReader::MakeSound, CODEC = SampleReader::Codec, NOBODY = SampleReader::Nobody;
constexpr auto TAKEN = BufferRefusal::None;
constexpr auto MADE = ConvertRefusal::None, ADDS_UP_NOT = ConvertRefusal::FormatDoesNotAddUp,
               CANNOT = ConvertRefusal::CannotConvert, RATE = ConvertRefusal::RateOutOfRange;

class FormatFateTable : public testing::TestWithParam<FateCase> {};

TEST_P(FormatFateTable, CueBufferAndReader)
{
    const FateCase& c = GetParam();
    const Bytes stored = Stored(c.record);
    const FormatFate fate = JudgeFormat(stored.data());
    EXPECT_EQ(fate.cue, c.cue);
    EXPECT_EQ(fate.buffer, c.buffer);
    EXPECT_EQ(fate.reader, c.reader);
    EXPECT_EQ(fate.convert, c.convert);
    EXPECT_EQ(fate.Plays(), c.cue == PLAYS && c.buffer == TAKEN);
    WaveRecord head;
    std::memcpy(&head, stored.data(), sizeof head);
    EXPECT_EQ(fate.bufferBytes, c.cue == PLAYS ? CuePortion(head.nAvgBytesPerSec) : 0u);

    // The module's own check of a file holding the record says the same.
    const std::string path = std::string(c.name) + ".wav";
    WriteFileBytes(path, Riff({::Chunk("fmt ", Chunk(c.record)), ::Chunk("data", Pattern(64))}));
    WaveFile file = {};
    ASSERT_EQ(OpenWaveFile(path.c_str(), &file.file, &file.format, &file.riffChunk), 0u);
    EXPECT_EQ(CueCheckFile(&file), c.cue);
    CloseWaveFile(&file.file, &file.format);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Records, FormatFateTable,
    testing::Values(
        // What Windows plays as it is, and what only Wine's DirectSound takes.
        FateCase{"pcm16_mono", {1, 1, 22050, 16}, PLAYS, TAKEN, MAKE_SOUND, MADE},
        FateCase{"pcm8_stereo", {1, 2, 44100, 8}, PLAYS, TAKEN, MAKE_SOUND, MADE},
        FateCase{"pcm24", {1, 1, 44100, 24}, PLAYS, BufferRefusal::SampleSize, MAKE_SOUND, MADE},
        FateCase{"pcm32", {1, 2, 48000, 32}, PLAYS, BufferRefusal::SampleSize, MAKE_SOUND, MADE},
        FateCase{"pcm16_six_channels", {1, 6, 48000, 16}, PLAYS, BufferRefusal::Channels, MAKE_SOUND, MADE},
        // A request whose numbers disagree: refused everywhere; make-sound
        // writes its own header, so a wrong byte rate is no obstacle to it.
        FateCase{"pcm16_block_align_3", {1, 1, 22050, 16, 3}, PLAYS, BufferRefusal::BlockAlign, MAKE_SOUND,
                 ADDS_UP_NOT},
        FateCase{"pcm16_byte_rate_off", {1, 1, 22050, 16, -1, 44101}, PLAYS, BufferRefusal::ByteRate, MAKE_SOUND,
                 MADE},
        FateCase{"pcm16_no_channels", {1, 0, 22050, 16, 2, 44100}, PLAYS, BufferRefusal::ChannelsOrBits, MAKE_SOUND,
                 ADDS_UP_NOT},
        FateCase{"pcm_no_bits", {1, 1, 22050, 0, 1}, PLAYS, BufferRefusal::ChannelsOrBits, NOBODY, CANNOT},
        FateCase{"pcm12_in_two_bytes", {1, 1, 22050, 12, 2}, PLAYS, BufferRefusal::BlockAlign, NOBODY, CANNOT},
        // 0.7 s of 1000 channels at 200000 Hz is past the largest buffer.
        FateCase{"buffer_too_large", {1, 1000, 200000, 16}, PLAYS, BufferRefusal::BufferSize, MAKE_SOUND, MADE},
        // The cue's rates, both ends in, and its widest samples.
        FateCase{"rate_99", {1, 1, 99, 16}, BAD_RATE, TAKEN, MAKE_SOUND, RATE},
        FateCase{"rate_100", {1, 1, 100, 16}, PLAYS, TAKEN, MAKE_SOUND, MADE},
        FateCase{"rate_200000", {1, 1, 200000, 16}, PLAYS, TAKEN, MAKE_SOUND, MADE},
        FateCase{"rate_200001", {1, 1, 200001, 16}, BAD_RATE, TAKEN, MAKE_SOUND, RATE},
        FateCase{"pcm40", {1, 1, 22050, 40}, WIDE_BITS, TAKEN, NOBODY, CANNOT},
        // Float: make-sound's, at the cue's rates.
        FateCase{"float32", {3, 1, 22050, 32}, NOT_PCM, TAKEN, MAKE_SOUND, MADE},
        FateCase{"float64", {3, 2, 44100, 64}, NOT_PCM, TAKEN, MAKE_SOUND, MADE},
        FateCase{"float16", {3, 1, 22050, 16}, NOT_PCM, TAKEN, NOBODY, CANNOT},
        FateCase{"float32_block_align_6", {3, 1, 22050, 32, 6}, NOT_PCM, TAKEN, MAKE_SOUND, ADDS_UP_NOT},
        FateCase{"float32_rate_50", {3, 1, 50, 32}, NOT_PCM, TAKEN, MAKE_SOUND, RATE},
        // The extensible form by its sub-format; cut short, it is a tag
        // like any other, for the codecs.
        FateCase{"extensible_pcm16", {EXT, 2, 44100, 16, -1, NO_RATE, Extensible(1, 16, 0x3)}, NOT_PCM, TAKEN,
                 MAKE_SOUND, MADE},
        FateCase{"extensible_float_5_1", {EXT, 6, 48000, 32, -1, NO_RATE, Extensible(3, 32, 0x3F)}, NOT_PCM, TAKEN,
                 MAKE_SOUND, MADE},
        FateCase{"extensible_pcm20", {EXT, 1, 44100, 20, 3, NO_RATE, Extensible(1, 20, 0x4)}, NOT_PCM, TAKEN, NOBODY,
                 CANNOT},
        FateCase{"extensible_adpcm", {EXT, 1, 22050, 4, 256, 11155, Extensible(2, 4, 0x4)}, NOT_PCM, TAKEN, NOBODY,
                 CANNOT},
        FateCase{"extensible_cut_short", {EXT, 1, 22050, 16, -1, NO_RATE, Bytes(10)}, NOT_PCM, TAKEN, CODEC, MADE},
        // Compressed kinds: the codecs' (the rate is judged on what they decode).
        FateCase{"ms_adpcm", {2, 1, 22050, 4, 512, 11155, Bytes(32)}, NOT_PCM, TAKEN, CODEC, MADE},
        FateCase{"alaw", {6, 1, 8000, 8}, NOT_PCM, TAKEN, CODEC, MADE},
        FateCase{"mp3_record", {0x55, 2, 44100, 0, 1, 16000, Bytes(12)}, NOT_PCM, TAKEN, CODEC, MADE},
        FateCase{"tag_0", {0, 1, 22050, 16}, NOT_PCM, TAKEN, CODEC, MADE}),
    [](const testing::TestParamInfo<FateCase>& i) { return std::string(i.param.name); });

}  // namespace
