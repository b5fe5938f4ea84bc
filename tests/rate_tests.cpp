// Sample rates and sizes through the real module in the panel host, each
// buffer left to play out: rates DirectSound takes for a buffer (100 to
// 200000 Hz) and samples of up to 32 bits give the same buffer as ever; any
// other gets none. Wine's DirectSound would take a rate of some MHz, or
// samples of 48 bits, and its mixer thread would then fault while the buffer
// plays, ending the process: a crash here fails the whole program with the
// exception's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "testrig/gauge_driver.h"

#include <dsound.h>

namespace {

struct RateCase {
    const char* name;
    uint32_t rate;
    bool buffer;  // a buffer is asked for, made and played
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

// 16-bit mono at the rate, its byte rate consistent with it, and data for
// exactly the 0.7 s the buffer holds, so that each sound plays out in 0.7 s
// whatever the rate. A byte rate of 0xFFFFFFFE (the largest rate's) wraps
// when taken seven times; such a file must never get as far as a request.
Bytes SoundAtRate(uint32_t rate)
{
    const uint32_t bytes = uint32_t(uint64_t(rate) * 2 * 7 / 10) & ~1u;
    return Riff({PcmFormat(1, rate, 16), Chunk("data", Pattern(rate <= 200000 ? bytes : 4000, 3))});
}

class SampleRate : public testing::TestWithParam<RateCase> {};

TEST_P(SampleRate, BufferOnlyInsideDirectSoundsRangeAndPlaysOut)
{
    const RateCase& c = GetParam();
    ScratchFolder folder;
    const Bytes file = SoundAtRate(c.rate);
    WriteFileBytes(TRIM_SOUND_PATH, file);

    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;
    SoundWatchKeepRequests(true);
    ASSERT_TRUE(d.Install(0, 0)) << FirstError(d.host);
    std::vector<SoundWatchRequest> requests = SoundWatchTakeRequests();
    const UpdateOutcome o = d.Update(20, FIRING_MOVE);
    EXPECT_TRUE(o.ok) << FirstError(d.host);
    EXPECT_EQ(o.asked, c.buffer);
    EXPECT_EQ(o.created, c.buffer);
    EXPECT_EQ(o.played, c.buffer);
    for (SoundWatchRequest& r : SoundWatchTakeRequests())
        requests.push_back(std::move(r));
    SoundWatchKeepRequests(false);

    // The installation's buffer and the firing's, or none at all.
    ASSERT_EQ(requests.size(), c.buffer ? 2u : 0u);
    if (c.buffer) {
        const uint32_t bytes = c.rate * 2 * 7 / 10;
        for (const SoundWatchRequest& r : requests) {
            EXPECT_EQ(r.result, uint32_t(DS_OK));
            EXPECT_EQ(r.bytes, bytes);
            // The format record is the file's 16 format bytes and a zero extra count.
            ASSERT_EQ(r.format.size(), 18u);
            EXPECT_TRUE(std::equal(r.format.begin(), r.format.begin() + 16, file.begin() + 20));
            EXPECT_EQ(r.format[16] | r.format[17], 0);
            ASSERT_TRUE(r.unlocked);
            // The data, then silence up to the end of the buffer as the device holds it.
            ASSERT_GE(r.contents.size(), bytes);
            const size_t data = 44, dataBytes = file.size() - data;
            EXPECT_TRUE(std::equal(r.contents.begin(), r.contents.begin() + dataBytes, file.begin() + data));
            EXPECT_TRUE(std::all_of(r.contents.begin() + dataBytes, r.contents.end(), [](uint8_t b) { return b == 0; }));
        }
        EXPECT_TRUE(SoundWatchPlaying()) << "the fired buffer is not playing";
    }
    // The mixer runs over the whole buffer before the kill.
    EXPECT_TRUE(GaugeDriver::WaitForSilence());
    Sleep(100);
    ASSERT_TRUE(d.Kill()) << FirstError(d.host);
    EXPECT_TRUE(d.host.errors.empty()) << FirstError(d.host);
    EXPECT_EQ(d.host.liveBuffers, 0);
    EXPECT_EQ(d.host.liveDevices, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SampleRate,
    testing::Values(RateCase{"Hz99", 99, false}, RateCase{"Hz100", 100, true}, RateCase{"Hz22050", 22050, true},
                    RateCase{"Hz200000", 200000, true}, RateCase{"Hz200001", 200001, false},
                    RateCase{"Hz1000000", 1000000, false}, RateCase{"Hz10000000", 10000000, false},
                    // The rate a damaged file was found with.
                    RateCase{"Hz1414744396", 1414744396, false}, RateCase{"Hz4294967295", 0xFFFFFFFF, false}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// Sample sizes: mono at 22050 Hz, block align and byte rate consistent with
// the size, data for the whole buffer.
struct SizeCase {
    const char* name;
    uint16_t bits;
    bool asked;   // a buffer is asked for
    bool played;  // and DirectSound makes and plays it
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SampleSize : public testing::TestWithParam<SizeCase> {};

TEST_P(SampleSize, NoBufferOverThirtyTwoBitsAndPlaysOut)
{
    const SizeCase& c = GetParam();
    ScratchFolder folder;
    const uint16_t align = uint16_t((c.bits + 7) / 8);
    const Bytes format = FormatBody(WAVE_FORMAT_PCM, 1, 22050, c.bits, align);
    WriteFileBytes(TRIM_SOUND_PATH, Riff({Chunk("fmt ", format), Chunk("data", Pattern(22050u * align, 5))}));

    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;
    ASSERT_TRUE(d.Install(0, 0)) << FirstError(d.host);
    const UpdateOutcome o = d.Update(20, FIRING_MOVE);
    EXPECT_TRUE(o.ok) << FirstError(d.host);
    EXPECT_EQ(o.asked, c.asked);
    EXPECT_EQ(o.created, c.played);
    EXPECT_EQ(o.played, c.played);
    if (c.asked) {
        EXPECT_EQ(o.requested, 22050u * align * 7 / 10);
    }
    EXPECT_TRUE(GaugeDriver::WaitForSilence());
    Sleep(100);
    ASSERT_TRUE(d.Kill()) << FirstError(d.host);
    EXPECT_TRUE(d.host.errors.empty()) << FirstError(d.host);
    EXPECT_EQ(d.host.liveBuffers, 0);
}

// Wine refuses sizes that are not whole bytes itself; it mixes 8 to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SampleSize,
    testing::Values(SizeCase{"Bits8", 8, true, true}, SizeCase{"Bits12", 12, true, false},
                    SizeCase{"Bits16", 16, true, true}, SizeCase{"Bits24", 24, true, true},
                    SizeCase{"Bits32", 32, true, true}, SizeCase{"Bits40", 40, false, false},
                    SizeCase{"Bits48", 48, false, false}, SizeCase{"Bits64", 64, false, false},
                    SizeCase{"Bits128", 128, false, false}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
