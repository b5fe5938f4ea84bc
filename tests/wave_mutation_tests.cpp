// A seeded, bounded run of the rig's mutants of valid wave files through the
// wave reader and the sound cue. The test list runs it with Wine's heap
// checking on and fails on any heap report: an overrun of the format record
// or a double free shows there, not in the results. (With it on, freed blocks
// stay in use for a while, so heap usage is no leak measure here; the file
// tests of the reader measure that.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

// The cue's header brings the multimedia declarations the builder uses.
#include "sound/sound_cue.h"
#include "testrig/mutate.h"
#include "testrig/probe.h"
#include "testrig/riff_builder.h"
#include "testrig/scratch_folder.h"

namespace {

constexpr uint32_t SEED = 20261222;
constexpr int READER_ROUNDS = 10000;
constexpr int CUE_ROUNDS = 2000;
constexpr char READER_PATH[] = "mutant.wav";

bool IsReaderCode(DWORD r)
{
    return r == 0 || r == WAVE_ERR_NO_MEMORY || (r >= WAVE_ERR_CANNOT_OPEN && r <= WAVE_ERR_CORRUPT);
}

bool IsPlatformCode(DWORD r)
{
    return (r > MMSYSERR_BASE && r <= MMSYSERR_LASTERROR) || (r > MMIOERR_BASE && r <= MMIOERR_INVALIDFILE);
}

bool IsKnownCode(DWORD r)
{
    return IsReaderCode(r) || IsPlatformCode(r);
}

Bytes Extra(uint16_t count, const Bytes& bytes)
{
    Bytes b = bytes;
    b.insert(b.begin(), {uint8_t(count), uint8_t(count >> 8)});
    return b;
}

// Valid files of the shapes the reader meets: plain PCM, chunks around the
// format and data, an odd data size, data first, formats with extra bytes,
// and data longer than the file layer's I/O buffer.
std::vector<Bytes> ValidFiles()
{
    const Bytes list = Chunk("LIST", Concat({{'I', 'N', 'F', 'O'}, Chunk("ISFT", Pattern(7, 30))}));
    return {
        Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(2000, 1))}),
        Riff({list, PcmFormat(1, 11025, 8), Chunk("junk", Pattern(5, 2)), Chunk("data", Pattern(777, 3))}),
        Riff({Chunk("data", Pattern(1200, 4)), PcmFormat(2, 44100, 16)}),
        Riff({Chunk("fmt ", Concat({FormatBody(2, 2, 22050, 4), Extra(32, Pattern(32, 5))})),
              Chunk("fact", Pattern(4, 6)), Chunk("data", Pattern(512, 7))}),
        Riff({Chunk("fmt ", Concat({FormatBody(0xFFFE, 2, 48000, 16), Extra(22, Pattern(22, 8))})),
              Chunk("data", Pattern(960, 9))}),
        Riff({Chunk("fmt ", Concat({FormatBody(3, 1, 8000, 32), Extra(0, {})})), Chunk("data", Pattern(400, 10))}),
        Riff({PcmFormat(1, 22050, 16), list, Chunk("data", Pattern(20000, 11))}),
    };
}

std::vector<std::string> ValidNames(const std::vector<Bytes>& valid)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < valid.size(); ++i)
        names.push_back("valid file " + std::to_string(i));
    return names;
}

std::string Hex(const Bytes& b)
{
    std::string s;
    char digits[4];
    for (size_t i = 0; i < std::min(b.size(), size_t(512)); ++i) {
        std::snprintf(digits, sizeof digits, "%02X ", b[i]);
        s += digits;
    }
    return s + (b.size() > 512 ? "..." : "") + " (" + std::to_string(b.size()) + " bytes)";
}

// Tallies which step ended each round, to show that the run reaches every
// part of the reader rather than stopping at the first check.
using Tally = std::map<std::string, int>;

std::string Step(const char* step, DWORD result)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s %#lx", step, static_cast<unsigned long>(result));
    return text;
}

// One mutated file through open, data search, up to two reads and close.
void ReaderRound(std::mt19937& rng, Tally& tally)
{
    WaveFile wave = {};
    DWORD result = OpenWaveFile(READER_PATH, &wave.file, &wave.format, &wave.riffChunk);
    ++tally[Step("open", result)];
    EXPECT_TRUE(IsKnownCode(result)) << "open gave " << result;
    if (result != 0) {
        EXPECT_EQ(wave.file, nullptr);
        EXPECT_EQ(wave.format, nullptr);
    } else {
        EXPECT_NE(wave.file, nullptr);
        ASSERT_NE(wave.format, nullptr);
        EXPECT_EQ(GlobalSize(wave.format), sizeof(WAVEFORMATEX) + wave.format->cbSize);
        result = SeekWaveData(&wave.file, &wave.dataChunk, &wave.riffChunk);
        ++tally[Step("seek", result)];
        EXPECT_TRUE(IsKnownCode(result)) << "seek gave " << result;
        for (int read = 0; result == 0 && read < 2; ++read) {
            const DWORD size = wave.dataChunk.cksize;
            DWORD count = rng() % 70000;
            if (rng() % 4 == 0)
                count = std::min<DWORD>(size + rng() % 3, 70000);
            Bytes destination(count + 64, 0xCC);
            DWORD bytesRead = 0xDEADBEEF;
            result = ReadWaveData(wave.file, count, destination.data(), &wave.dataChunk, &bytesRead);
            ++tally[Step("read", result)];
            EXPECT_TRUE(IsKnownCode(result)) << "read gave " << result;
            const DWORD n = std::min(count, size);
            EXPECT_EQ(bytesRead, result == 0 ? n : 0);
            EXPECT_EQ(wave.dataChunk.cksize, size - n);
            EXPECT_TRUE(std::all_of(destination.begin() + n, destination.end(), [](uint8_t x) { return x == 0xCC; }))
                << "bytes written past the " << n << " asked for";
        }
    }
    EXPECT_EQ(CloseWaveFile(&wave.file, &wave.format), 0u);
    EXPECT_EQ(wave.file, nullptr);
    EXPECT_EQ(wave.format, nullptr);
}

TEST(WaveMutation, ReaderGivesKnownCodesAndLeavesNothingOpen)
{
    ScratchFolder folder;
    const std::vector<Bytes> valid = ValidFiles();
    const std::vector<std::string> names = ValidNames(valid);
    std::mt19937 rng(SEED);  // the reads' counts
    Tally tally;
    // The first round takes the file layer's one-time allocations.
    WriteFileBytes(READER_PATH, valid[0]);
    ReaderRound(rng, tally);
    const uintptr_t handleBefore = FreshHandleValue();

    for (int round = 0; round < READER_ROUNDS && !HasFailure(); ++round) {
        const Mutant m = MakeMutant(valid, names, SEED, round);
        WriteFileBytes(READER_PATH, m.bytes);
        ReaderRound(rng, tally);
        EXPECT_TRUE(DeleteFileA(READER_PATH)) << "the file is still open";
        if (HasFailure())
            ADD_FAILURE() << "round " << round << " of seed " << SEED << ", " << m.recipe << ": " << Hex(m.bytes);
    }

    EXPECT_EQ(FreshHandleValue(), handleBefore);
    for (const auto& [step, count] : tally)
        std::cout << step << ": " << count << "\n";
    // The run is only worth something if the mutants get past each check.
    for (const char* reached : {"open 0", "open 0xe101", "open 0xe102", "open 0x109", "seek 0", "seek 0x109", "read 0",
                                "read 0xe103"})
        EXPECT_GT(tally[reached], 0) << "no round ended in " << reached;
}

TEST(WaveMutation, CueLoadsAndPlaysWithoutLeavingFileOpen)
{
    ScratchFolder folder;
    const std::vector<Bytes> valid = ValidFiles();
    const std::vector<std::string> names = ValidNames(valid);
    // Once through first, so that DirectSound's one-time handles are taken.
    WriteFileBytes(CUE_PATH, valid[0]);
    SoundCueOpenDevice();
    ASSERT_NE(device, nullptr) << "no sound device";
    SoundCueLoad();
    EXPECT_NE(buffer, nullptr);
    SoundCuePlayIfIdle();
    SoundCueClose();
    const uintptr_t handleBefore = FreshHandleValue();
    SoundCueOpenDevice();
    ASSERT_NE(device, nullptr) << "no sound device";
    int buffers = 0;

    for (int round = 0; round < CUE_ROUNDS && !HasFailure(); ++round) {
        const Mutant m = MakeMutant(valid, names, SEED + 1, round);
        WriteFileBytes(CUE_PATH, m.bytes);
        SoundCueLoad();
        EXPECT_EQ(waveFile.file, nullptr);
        EXPECT_EQ(waveFile.format, nullptr);
        buffers += buffer != nullptr;
        SoundCuePlayIfIdle();
        SoundCueReleaseBuffer();
        EXPECT_TRUE(DeleteFileA(CUE_PATH)) << "the file is still open";
        if (HasFailure())
            ADD_FAILURE() << "round " << round << " of seed " << SEED + 1 << ", " << m.recipe << ": " << Hex(m.bytes);
    }

    SoundCueClose();
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(FreshHandleValue(), handleBefore);
    std::cout << buffers << " of " << CUE_ROUNDS << " mutants made a buffer\n";
    EXPECT_GT(buffers, 0);
}

}  // namespace
