// The wave file reader on real files through the platform's buffered file
// I/O; a custom I/O procedure stands in for a failing disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The reader's header brings the multimedia declarations the builder uses.
#include "sound/wave_file.h"
#include "testrig/probe.h"
#include "testrig/riff_builder.h"
#include "testrig/scratch_folder.h"

namespace {

constexpr DWORD NOT_FOUND = MMIOERR_CHUNKNOTFOUND;
constexpr WORD WAVE_FORMAT_ADPCM_TAG = 2;
constexpr WORD WAVE_FORMAT_FLOAT_TAG = 3;
constexpr WORD WAVE_FORMAT_EXTENSIBLE_TAG = 0xFFFE;
constexpr char PATH[] = "test.wav";

Bytes U16(uint16_t v)
{
    Bytes b;
    PutU16(b, v);
    return b;
}

Bytes U32(uint32_t v)
{
    Bytes b;
    PutU32(b, v);
    return b;
}

Bytes Id(const char id[5])
{
    return Bytes(id, id + 4);
}

Bytes Head(const Bytes& b, size_t length)
{
    return Bytes(b.begin(), b.begin() + std::min(length, b.size()));
}

// A chunk header with nothing behind it, for sizes no file could hold.
Bytes Header(const char id[5], uint32_t size)
{
    return Chunk(id, {}, size, false);
}

const Bytes pcmBody = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 16);
const Bytes floatBody = FormatBody(WAVE_FORMAT_FLOAT_TAG, 1, 22050, 32);
const Bytes adpcmBody = FormatBody(WAVE_FORMAT_ADPCM_TAG, 2, 44100, 4);
const Bytes pcmChunk = Chunk("fmt ", pcmBody);
const Bytes data100 = Pattern(100, 9);
const Bytes dataChunk = Chunk("data", data100);
const Bytes listChunk = Chunk("LIST", Concat({Id("INFO"), Chunk("ISFT", Pattern(9, 50))}));
const Bytes oddChunk = Chunk("junk", Pattern(3, 70));  // with its pad byte

// The record the reader should build: 16 format bytes, the count, the extra.
Bytes Record(const Bytes& body, uint16_t extra, const Bytes& extraBytes = {})
{
    return Concat({body, U16(extra), extraBytes});
}

class WaveFileTest : public testing::Test {
protected:
    ~WaveFileTest() override { CloseWaveFile(&wave.file, &wave.format); }

    DWORD Open(const Bytes& bytes)
    {
        WriteFileBytes(PATH, bytes);
        return OpenWaveFile(PATH, &wave.file, &wave.format, &wave.riffChunk);
    }
    DWORD OpenAndSeek(const Bytes& bytes)
    {
        const DWORD result = Open(bytes);
        EXPECT_EQ(result, 0u);
        if (result != 0)
            return result;
        return SeekWaveData(&wave.file, &wave.dataChunk, &wave.riffChunk);
    }
    LONG Position() { return mmioSeek(wave.file, 0, SEEK_CUR); }

    ScratchFolder folder;
    WaveFile wave = {};
};

void ExpectClosed(const WaveFile& wave)
{
    EXPECT_EQ(wave.file, nullptr);
    EXPECT_EQ(wave.format, nullptr);
}

// ---- Opens that fail ----

struct OpenFailure {
    const char* name;
    bool exists;
    Bytes file;
    DWORD result;
};

void PrintTo(const OpenFailure& c, std::ostream* os)
{
    *os << c.name;
}

const OpenFailure openFailures[] = {
    {"MissingFile", false, {}, WAVE_ERR_CANNOT_OPEN},
    {"EmptyFile", true, {}, NOT_FOUND},
    {"ShorterThanChunkHeader", true, Head(Riff({pcmChunk, dataChunk}), 7), NOT_FOUND},
    // The descend takes "RIFF" and its size alone; the form type it could not
    // read must not be the one an earlier load left in the record.
    {"RiffHeaderCutInFormType", true, Head(Riff({pcmChunk, dataChunk}), 10), WAVE_ERR_NOT_WAVE},
    {"AviForm", true, Riff({pcmChunk, dataChunk}, "AVI "), WAVE_ERR_NOT_WAVE},
    {"ListOfWave", true, Concat({Id("LIST"), U32(4 + 24 + 108), Id("WAVE"), pcmChunk, dataChunk}), WAVE_ERR_NOT_WAVE},
    {"BigEndianRiff", true, Concat({Id("RIFX"), U32(4 + 24 + 108), Id("WAVE"), pcmChunk, dataChunk}), WAVE_ERR_NOT_WAVE},
    {"BareFormatChunk", true, Concat({pcmChunk, dataChunk}), WAVE_ERR_NOT_WAVE},
    {"NoFormatChunk", true, Riff({listChunk, dataChunk}), NOT_FOUND},
    {"NoChunks", true, Riff({}), NOT_FOUND},
    // The parent ends before the format chunk: it is not searched for there.
    {"FormatAfterRiffEnd", true, Concat({Riff({oddChunk}), pcmChunk, dataChunk}), NOT_FOUND},
    {"RiffSizeCoversFormTypeOnly", true, Riff({pcmChunk, dataChunk}, "WAVE", 4), NOT_FOUND},
    {"RiffSizeZero", true, Riff({pcmChunk, dataChunk}, "WAVE", 0), NOT_FOUND},
    // Chunk sizes that wrap a 32-bit position: 0xFFFFFFF7 and 0xFFFFFFF8
    // step back onto the same header, 0xFFFFFFFF exactly onto the format
    // chunk behind it. Each must end the search, not loop or match.
    {"SizeFFFFFFF7BeforeFormat", true, Riff({Header("junk", 0xFFFFFFF7), pcmChunk, dataChunk}), NOT_FOUND},
    {"SizeFFFFFFF8BeforeFormat", true, Riff({Header("junk", 0xFFFFFFF8), pcmChunk, dataChunk}), NOT_FOUND},
    {"SizeFFFFFFFFBeforeFormat", true, Riff({Header("junk", 0xFFFFFFFF), pcmChunk, dataChunk}), NOT_FOUND},
    {"Size7FFFFFFFBeforeFormat", true, Riff({Header("junk", 0x7FFFFFFF), pcmChunk, dataChunk}), NOT_FOUND},
    {"Size80000000BeforeFormat", true, Riff({Header("junk", 0x80000000), pcmChunk, dataChunk}), NOT_FOUND},
    {"ChunkBeyondFileEndBeforeFormat", true, Riff({Chunk("junk", Pattern(10), 5000, false), pcmChunk}), NOT_FOUND},
    {"Format14Bytes", true, Riff({Chunk("fmt ", Head(pcmBody, 14)), dataChunk}), WAVE_ERR_NOT_WAVE},
    {"Format0Bytes", true, Riff({Chunk("fmt ", {}), dataChunk}), WAVE_ERR_NOT_WAVE},
    {"FileEndsInFormatBytes", true, Concat({Id("RIFF"), U32(4 + 24), Id("WAVE"), Id("fmt "), U32(16), Head(pcmBody, 10)}),
     WAVE_ERR_CANNOT_READ},
    {"NonPcmFileEndsBeforeCount", true, Riff({Chunk("fmt ", floatBody)}), WAVE_ERR_CANNOT_READ},
    {"NonPcmFileEndsInCount", true, Concat({Id("RIFF"), U32(4 + 26), Id("WAVE"), Id("fmt "), U32(18), floatBody, Bytes{2}}),
     WAVE_ERR_CANNOT_READ},
    // Fewer extra bytes than announced: a format error, not a read error.
    {"NonPcmFileEndsInExtra", true, Concat({Id("RIFF"), U32(4 + 28), Id("WAVE"), Id("fmt "), U32(20), adpcmBody, U16(2), Bytes{0x55}}),
     WAVE_ERR_NOT_WAVE},
    // A non-PCM chunk of 16 bytes takes its count from the next chunk's
    // identifier: "da" is 0x6164 bytes, more than this file holds.
    {"NonPcmCountFromDataIdTooLong", true, Riff({Chunk("fmt ", floatBody), dataChunk}), WAVE_ERR_NOT_WAVE},
};

class OpenFails : public WaveFileTest, public testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFails, ReturnsCodeAndLeavesNothingOpenOrAllocated)
{
    const OpenFailure& c = GetParam();
    // Once through first, so that the file layer's one-time allocations
    // do not count as a leak.
    WriteFileBytes(PATH, Riff({pcmChunk, dataChunk}));
    ASSERT_EQ(OpenWaveFile(PATH, &wave.file, &wave.format, &wave.riffChunk), 0u);
    CloseWaveFile(&wave.file, &wave.format);
    DeleteFileA(PATH);
    if (c.exists)
        WriteFileBytes(PATH, c.file);

    wave.file = reinterpret_cast<HMMIO>(0x1234);  // stale values from an earlier load
    wave.format = reinterpret_cast<WAVEFORMATEX*>(0x5678);
    const uintptr_t handleBefore = FreshHandleValue();
    const SIZE_T heapBefore = HeapInUse();
    const DWORD started = GetTickCount();

    EXPECT_EQ(OpenWaveFile(PATH, &wave.file, &wave.format, &wave.riffChunk), c.result);

    EXPECT_LT(GetTickCount() - started, 10000u);  // ends, rather than loops: no speed limit
    ExpectClosed(wave);
    EXPECT_EQ(HeapInUse(), heapBefore);
    EXPECT_EQ(FreshHandleValue(), handleBefore);
    if (c.exists) {
        EXPECT_TRUE(DeleteFileA(PATH)) << "the file is still open";
    }
    if (wave.file == reinterpret_cast<HMMIO>(0x1234) || wave.format == reinterpret_cast<WAVEFORMATEX*>(0x5678))
        wave = {};  // failed above; not for the fixture to close
}

INSTANTIATE_TEST_SUITE_P(WaveFile, OpenFails, testing::ValuesIn(openFailures),
                         [](const testing::TestParamInfo<OpenFailure>& i) { return std::string(i.param.name); });

// ---- Opens that succeed ----

struct OpenSuccess {
    const char* name;
    Bytes file;
    Bytes record;   // the whole format record, 18 + extra bytes
    LONG position;  // just past the format chunk as its header gives it
};

void PrintTo(const OpenSuccess& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes longData = Pattern(0x6200, 3);
const Bytes maxExtra = Pattern(0xFFFF, 5);

const OpenSuccess openSuccesses[] = {
    {"Pcm16Bytes", Riff({pcmChunk, dataChunk}), Record(pcmBody, 0), 12 + 24},
    // The last two bytes of an 18-byte PCM chunk are skipped, not read.
    {"Pcm18BytesIgnoresCount", Riff({Chunk("fmt ", Concat({pcmBody, U16(0x1234)})), dataChunk}), Record(pcmBody, 0), 12 + 26},
    {"PcmOddSizeSkipsPad", Riff({Chunk("fmt ", Concat({pcmBody, Bytes{0xAA}})), dataChunk}), Record(pcmBody, 0), 12 + 8 + 17 + 1},
    {"NonPcmZeroCount", Riff({Chunk("fmt ", Concat({floatBody, U16(0)})), dataChunk}), Record(floatBody, 0), 12 + 26},
    {"NonPcmWithExtra", Riff({Chunk("fmt ", Concat({adpcmBody, U16(4), Bytes{1, 2, 3, 4}})), dataChunk}),
     Record(adpcmBody, 4, {1, 2, 3, 4}), 12 + 30},
    {"ExtensibleForm", Riff({Chunk("fmt ", Concat({FormatBody(WAVE_FORMAT_EXTENSIBLE_TAG, 2, 48000, 16), U16(22), Pattern(22, 40)})), dataChunk}),
     Record(FormatBody(WAVE_FORMAT_EXTENSIBLE_TAG, 2, 48000, 16), 22, Pattern(22, 40)), 12 + 48},
    // A chunk too short for its extra bytes borrows them from what follows.
    {"ExtraFromNextChunkHeader", Riff({Chunk("fmt ", Concat({adpcmBody, U16(2)})), dataChunk}), Record(adpcmBody, 2, Bytes{'d', 'a'}), 12 + 26},
    // A non-PCM chunk of exactly 16 bytes: the count is "da", and the
    // extra bytes run on through the data chunk.
    {"NonPcmCountFromDataId", Riff({Chunk("fmt ", floatBody), Chunk("data", longData)}),
     Record(floatBody, 0x6164, Head(Concat({Bytes{'t', 'a'}, U32(uint32_t(longData.size())), longData}), 0x6164)), 12 + 24},
    {"LargestExtra", Riff({Chunk("fmt ", Concat({FormatBody(0x55, 2, 44100, 0), U16(0xFFFF), maxExtra})), dataChunk}),
     Record(FormatBody(0x55, 2, 44100, 0), 0xFFFF, maxExtra), 12 + 8 + 18 + 0xFFFF + 1},
    {"FormatAfterListAndOddChunk", Riff({listChunk, oddChunk, pcmChunk, dataChunk}), Record(pcmBody, 0),
     LONG(12 + listChunk.size() + oddChunk.size() + 24)},
    {"FormatAfterData", Riff({dataChunk, pcmChunk}), Record(pcmBody, 0), LONG(12 + dataChunk.size() + 24)},
    {"StreamingSizes", Concat({Id("RIFF"), U32(0xFFFFFFFF), Id("WAVE"), pcmChunk, Id("data"), U32(0xFFFFFFFF), data100}),
     Record(pcmBody, 0), 12 + 24},
    // The parent's end lies inside the format chunk: only its start counts.
    {"RiffEndsInsideFormat", Riff({pcmChunk, dataChunk}, "WAVE", 4 + 9), Record(pcmBody, 0), 12 + 24},
    // A format chunk declared longer than the file: the ascend goes past the end.
    {"FormatLongerThanFile", Riff({Chunk("fmt ", pcmBody, 5000)}), Record(pcmBody, 0), 12 + 8 + 5000},
};

class OpenSucceeds : public WaveFileTest, public testing::WithParamInterface<OpenSuccess> {};

TEST_P(OpenSucceeds, CopiesFormatRecordAndStandsPastFormatChunk)
{
    const OpenSuccess& c = GetParam();
    ASSERT_EQ(Open(c.file), 0u);

    ASSERT_NE(wave.file, nullptr);
    ASSERT_NE(wave.format, nullptr);
    ASSERT_EQ(GlobalSize(wave.format), c.record.size());
    const auto* record = reinterpret_cast<const uint8_t*>(wave.format);
    EXPECT_EQ(Bytes(record, record + c.record.size()), c.record);
    EXPECT_EQ(Position(), c.position);
    EXPECT_EQ(wave.riffChunk.ckid, FOURCC_RIFF);
    EXPECT_EQ(wave.riffChunk.fccType, FOURCC_WAVE);
    EXPECT_EQ(wave.riffChunk.dwDataOffset, 8u);
    EXPECT_EQ(wave.riffChunk.cksize, uint32_t(c.file[4] | c.file[5] << 8 | c.file[6] << 16 | uint32_t(c.file[7]) << 24));
}

INSTANTIATE_TEST_SUITE_P(WaveFile, OpenSucceeds, testing::ValuesIn(openSuccesses),
                         [](const testing::TestParamInfo<OpenSuccess>& i) { return std::string(i.param.name); });

// ---- The data chunk search ----

struct SeekCase {
    const char* name;
    Bytes file;
    DWORD result;
    DWORD dataOffset;  // on success: where the data starts
    DWORD size;        // and its declared length
    Bytes firstBytes;  // what a read from there gives
};

void PrintTo(const SeekCase& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes otherData = Pattern(16, 200);
// RIFF header 12 bytes, format chunk 24: a data chunk right after it starts at 44.
constexpr DWORD AFTER_FORMAT = 12 + 24 + 8;

Bytes StreamingRiff(uint32_t riffSize, const std::vector<Bytes>& chunks)
{
    Bytes b = Riff(chunks);
    const Bytes size = U32(riffSize);
    std::copy(size.begin(), size.end(), b.begin() + 4);
    return b;
}

const SeekCase seekCases[] = {
    {"DataAfterFormat", Riff({pcmChunk, dataChunk}), 0, AFTER_FORMAT, 100, Head(data100, 16)},
    // The search starts again at the first sub-chunk.
    {"DataBeforeFormat", Riff({dataChunk, pcmChunk}), 0, 12 + 8, 100, Head(data100, 16)},
    {"DataAfterListAndOddChunk", Riff({pcmChunk, listChunk, oddChunk, dataChunk}), 0,
     DWORD(AFTER_FORMAT + listChunk.size() + oddChunk.size()), 100, Head(data100, 16)},
    // A LIST chunk is stepped over whole, whatever it holds.
    {"DataInsideListIsNotFound", Riff({pcmChunk, Chunk("LIST", Concat({Id("wavl"), Chunk("data", otherData)})), dataChunk}), 0,
     AFTER_FORMAT + 8 + 4 + 8 + 16, 100, Head(data100, 16)},
    {"DataIdInsideChunkBodyIsNotFound", Riff({pcmChunk, Chunk("junk", Concat({Id("data"), U32(16), otherData})), dataChunk}), 0,
     AFTER_FORMAT + 8 + 24, 100, Head(data100, 16)},
    {"EmptyData", Riff({pcmChunk, Chunk("data", {}), Chunk("junk", otherData)}), 0, AFTER_FORMAT, 0, Head(Concat({Id("junk"), U32(16)}), 8)},
    {"OddSizeData", Riff({pcmChunk, Chunk("data", Pattern(101, 9))}), 0, AFTER_FORMAT, 101, Head(data100, 16)},
    {"NoDataChunk", Riff({pcmChunk, listChunk}), NOT_FOUND, 0, 0, {}},
    // An odd chunk written without its pad byte throws the scan off.
    {"MissingPadByte", Riff({pcmChunk, Chunk("junk", Pattern(3), -1, false), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"DataAfterRiffEnd", Concat({Riff({pcmChunk, oddChunk}), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"RiffEndsAtDataHeader", Riff({pcmChunk, dataChunk}, "WAVE", 4 + 24), NOT_FOUND, 0, 0, {}},
    {"RiffEndsInsideDataHeader", Riff({pcmChunk, dataChunk}, "WAVE", 4 + 24 + 1), 0, AFTER_FORMAT, 100, Head(data100, 16)},
    // Sizes that wrap a 32-bit position back onto the same header
    // (0xFFFFFFF7, 0xFFFFFFF8) or exactly onto the data chunk (0xFFFFFFFF).
    {"SizeFFFFFFF7BeforeData", Riff({pcmChunk, Header("junk", 0xFFFFFFF7), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"SizeFFFFFFF8BeforeData", Riff({pcmChunk, Header("junk", 0xFFFFFFF8), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"SizeFFFFFFFFBeforeData", Riff({pcmChunk, Header("junk", 0xFFFFFFFF), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"Size7FFFFFFFBeforeData", Riff({pcmChunk, Header("LIST", 0x7FFFFFFF), dataChunk}), NOT_FOUND, 0, 0, {}},
    {"Size80000000BeforeData", Riff({pcmChunk, Header("junk", 0x80000000), dataChunk}), NOT_FOUND, 0, 0, {}},
    // A parent size near 0xFFFFFFFF (a file written to a pipe): its end
    // lies beyond the file, so the file's end bounds the search.
    {"RiffSizeFFFFFFFF", StreamingRiff(0xFFFFFFFF, {pcmChunk, listChunk, dataChunk}), 0, DWORD(AFTER_FORMAT + listChunk.size()), 100,
     Head(data100, 16)},
    {"RiffSizeFFFFFFFC", StreamingRiff(0xFFFFFFFC, {pcmChunk, listChunk, dataChunk}), 0, DWORD(AFTER_FORMAT + listChunk.size()), 100,
     Head(data100, 16)},
    {"RiffSizeFFFFFFF8", StreamingRiff(0xFFFFFFF8, {pcmChunk, listChunk, dataChunk}), 0, DWORD(AFTER_FORMAT + listChunk.size()), 100,
     Head(data100, 16)},
    {"RiffSizeFFFFFFFFNoData", StreamingRiff(0xFFFFFFFF, {pcmChunk, listChunk, oddChunk}), NOT_FOUND, 0, 0, {}},
    {"RiffSizeFFFFFFF8NoData", StreamingRiff(0xFFFFFFF8, {pcmChunk, listChunk}), NOT_FOUND, 0, 0, {}},
    {"StreamingDataSize", StreamingRiff(0xFFFFFFFF, {pcmChunk, Header("data", 0xFFFFFFFF), data100}), 0, AFTER_FORMAT, 0xFFFFFFFF,
     Head(data100, 16)},
};

class SeekData : public WaveFileTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(SeekData, FindsDataChunkOrEndsInNotFound)
{
    const SeekCase& c = GetParam();
    const DWORD started = GetTickCount();
    ASSERT_EQ(OpenAndSeek(c.file), c.result);
    EXPECT_LT(GetTickCount() - started, 10000u);  // ends, rather than loops: no speed limit

    // Success or not, the file stays open until it is closed.
    ASSERT_NE(wave.file, nullptr);
    ASSERT_NE(wave.format, nullptr);
    if (c.result != 0)
        return;
    EXPECT_EQ(wave.dataChunk.ckid, FOURCC_DATA);
    EXPECT_EQ(wave.dataChunk.dwDataOffset, c.dataOffset);
    EXPECT_EQ(wave.dataChunk.cksize, c.size);
    EXPECT_EQ(Position(), LONG(c.dataOffset));
    Bytes first(c.firstBytes.size());
    EXPECT_EQ(mmioRead(wave.file, reinterpret_cast<HPSTR>(first.data()), LONG(first.size())), LONG(first.size()));
    EXPECT_EQ(first, c.firstBytes);
}

INSTANTIATE_TEST_SUITE_P(WaveFile, SeekData, testing::ValuesIn(seekCases),
                         [](const testing::TestParamInfo<SeekCase>& i) { return std::string(i.param.name); });

// ---- Reads ----

struct ReadStep {
    DWORD count;
    DWORD result;
    DWORD bytesRead;
    DWORD sizeAfter;  // cksize of the data chunk afterwards
    DWORD filled;     // bytes of the destination that must hold the next data bytes
};

struct ReadCase {
    const char* name;
    Bytes file;
    Bytes data;  // the data bytes the file really holds, in file order
    std::vector<ReadStep> steps;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes data1000 = Pattern(1000, 11);
const Bytes data30000 = Pattern(30000, 13);
const Bytes trailer = Chunk("junk", Pattern(64, 99));
// A junk chunk that puts the first data byte exactly on the file layer's
// 8192-byte buffer boundary.
const Bytes toBoundary = Chunk("junk", Pattern(8192 - AFTER_FORMAT - 8, 1));

const ReadCase readCases[] = {
    {"CountBeyondChunk", Riff({pcmChunk, Chunk("data", data1000), trailer}), data1000,
     {{4000, 0, 1000, 0, 1000}, {100, 0, 0, 0, 0}}},
    {"TwoHalves", Riff({pcmChunk, Chunk("data", data1000), trailer}), data1000, {{500, 0, 500, 500, 500}, {500, 0, 500, 0, 500}}},
    {"ZeroCounts", Riff({pcmChunk, Chunk("data", data1000)}), data1000,
     {{0, 0, 0, 1000, 0}, {1000, 0, 1000, 0, 1000}, {0, 0, 0, 0, 0}}},
    {"PiecesAcrossBuffers", Riff({pcmChunk, Chunk("data", data30000), trailer}), data30000,
     {{1, 0, 1, 29999, 1},
      {7, 0, 7, 29992, 7},
      {8140, 0, 8140, 21852, 8140},
      {8192, 0, 8192, 13660, 8192},
      {8193, 0, 8193, 5467, 8193},
      {9000, 0, 5467, 0, 5467}}},
    {"DataOnBufferBoundary", Riff({pcmChunk, toBoundary, Chunk("data", data1000)}), data1000, {{300, 0, 300, 700, 300}, {800, 0, 700, 0, 700}}},
    {"OddSizeStopsAtPad", Riff({pcmChunk, Chunk("data", Pattern(1001, 11)), trailer}), Pattern(1001, 11), {{2000, 0, 1001, 0, 1001}}},
    // The header promises 1000 bytes, the file ends after 600.
    {"DataLongerThanFile", Concat({Riff({pcmChunk}, "WAVE", 4 + 24 + 1008), Id("data"), U32(1000), Head(data1000, 600)}), Head(data1000, 600),
     {{1000, WAVE_ERR_CORRUPT, 0, 0, 600}, {100, 0, 0, 0, 0}}},
    {"DataLongerThanFileInPieces", Concat({Riff({pcmChunk}, "WAVE", 4 + 24 + 1008), Id("data"), U32(1000), Head(data1000, 600)}),
     Head(data1000, 600), {{600, 0, 600, 400, 600}, {1000, WAVE_ERR_CORRUPT, 0, 0, 0}}},
    {"LongDataCutAcrossBuffers", Concat({Riff({pcmChunk}, "WAVE", 4 + 24 + 50008), Id("data"), U32(50000), Head(data30000, 20000)}), Head(data30000, 20000),
     {{50000, WAVE_ERR_CORRUPT, 0, 0, 20000}}},
    {"StreamingSizes", StreamingRiff(0xFFFFFFFF, {pcmChunk, Header("data", 0xFFFFFFFF), data1000}), data1000,
     {{1000, 0, 1000, 0xFFFFFFFF - 1000, 1000}, {10, WAVE_ERR_CORRUPT, 0, 0xFFFFFFFF - 1010, 0}}},
    {"DataBeforeFormat", Riff({Chunk("data", data1000), pcmChunk}), data1000, {{1024, 0, 1000, 0, 1000}}},
};

class ReadData : public WaveFileTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(ReadData, CopiesDataBytesInOrderAndCountsThem)
{
    const ReadCase& c = GetParam();
    ASSERT_EQ(OpenAndSeek(c.file), 0u);

    size_t taken = 0;  // data bytes handed out so far
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const ReadStep& step = c.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        Bytes destination(step.count + 16, 0xCC);
        DWORD bytesRead = 0xDEADBEEF;

        EXPECT_EQ(ReadWaveData(wave.file, step.count, destination.data(), &wave.dataChunk, &bytesRead), step.result);

        EXPECT_EQ(bytesRead, step.bytesRead);
        EXPECT_EQ(wave.dataChunk.cksize, step.sizeAfter);
        ASSERT_LE(taken + step.filled, c.data.size());
        EXPECT_EQ(Head(destination, step.filled), Bytes(c.data.begin() + taken, c.data.begin() + taken + step.filled));
        // Nothing past the data bytes the file holds is copied.
        EXPECT_EQ(Bytes(destination.begin() + step.filled, destination.end()), Bytes(destination.size() - step.filled, 0xCC));
        taken += step.filled;
    }
}

INSTANTIATE_TEST_SUITE_P(WaveFile, ReadData, testing::ValuesIn(readCases),
                         [](const testing::TestParamInfo<ReadCase>& i) { return std::string(i.param.name); });

// ---- Reads that the file layer fails ----

TEST_F(WaveFileTest, ReadWithStaleHandleFailsInGetInfoAndKeepsSize)
{
    ASSERT_EQ(OpenAndSeek(Riff({pcmChunk, Chunk("data", data1000)})), 0u);
    HMMIO stale = mmioOpenA(const_cast<LPSTR>(PATH), nullptr, MMIO_ALLOCBUF);
    ASSERT_NE(stale, nullptr);
    mmioClose(stale, 0);
    Bytes destination(500, 0xCC);
    DWORD bytesRead = 0xDEADBEEF;

    EXPECT_EQ(ReadWaveData(stale, 500, destination.data(), &wave.dataChunk, &bytesRead), DWORD(MMSYSERR_INVALHANDLE));

    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(wave.dataChunk.cksize, 1000u);
    EXPECT_EQ(destination, Bytes(500, 0xCC));
}

TEST_F(WaveFileTest, ReadFromUnbufferedFileFailsInAdvanceAndKeepsNoBytesBack)
{
    WriteFileBytes(PATH, Riff({pcmChunk, Chunk("data", data1000)}));
    HMMIO file = mmioOpenA(const_cast<LPSTR>(PATH), nullptr, MMIO_READ);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(mmioDescend(file, &wave.riffChunk, nullptr, 0), 0u);
    ASSERT_EQ(SeekWaveData(&file, &wave.dataChunk, &wave.riffChunk), 0u);
    Bytes destination(500, 0xCC);
    DWORD bytesRead = 0xDEADBEEF;

    EXPECT_EQ(ReadWaveData(file, 500, destination.data(), &wave.dataChunk, &bytesRead), DWORD(MMIOERR_UNBUFFERED));

    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(wave.dataChunk.cksize, 500u);
    mmioClose(file, 0);
}

// A disk that fails every read from a given byte on: a custom I/O procedure
// chosen by the extension "TST" before the '+' of a compound file name.
struct FailingDisk {
    Bytes content;
    LONG failFrom = -1;       // reads from here on fail; -1: never
    LONG failSeeksFrom = -1;  // seeks to here or beyond fail; -1: never
    int opens = 0;
    int closes = 0;
};
FailingDisk disk;

LRESULT CALLBACK FailingDiskProc(LPSTR mmioInfo, UINT message, LPARAM param1, LPARAM param2)
{
    auto* info = reinterpret_cast<MMIOINFO*>(mmioInfo);
    switch (message) {
    case MMIOM_OPEN:
        ++disk.opens;
        info->lDiskOffset = 0;
        return MMSYSERR_NOERROR;
    case MMIOM_CLOSE:
        ++disk.closes;
        return 0;
    case MMIOM_READ: {
        const LONG position = info->lDiskOffset;
        LONG end = LONG(disk.content.size());
        if (disk.failFrom >= 0) {
            if (position >= disk.failFrom)
                return -1;
            end = std::min(end, disk.failFrom);
        }
        const LONG count = std::max(0L, std::min(LONG(param2), end - position));
        CopyMemory(reinterpret_cast<void*>(param1), disk.content.data() + position, count);
        info->lDiskOffset += count;
        return count;
    }
    case MMIOM_SEEK: {
        LONG target = LONG(param1);
        if (param2 == SEEK_CUR)
            target += info->lDiskOffset;
        else if (param2 == SEEK_END)
            target += LONG(disk.content.size());
        if (target < 0 || (disk.failSeeksFrom >= 0 && target >= disk.failSeeksFrom))
            return -1;
        info->lDiskOffset = target;
        return target;
    }
    default:
        return -1;
    }
}

constexpr char DISK_PATH[] = "test.TST+wave";

class FailingDiskTest : public WaveFileTest {
protected:
    FailingDiskTest()
    {
        disk = FailingDisk{};
        mmioInstallIOProc(mmioFOURCC('T', 'S', 'T', ' '), FailingDiskProc, MMIO_INSTALLPROC);
    }
    ~FailingDiskTest() override
    {
        CloseWaveFile(&wave.file, &wave.format);
        mmioInstallIOProc(mmioFOURCC('T', 'S', 'T', ' '), nullptr, MMIO_REMOVEPROC);
    }
    DWORD OpenDisk() { return OpenWaveFile(DISK_PATH, &wave.file, &wave.format, &wave.riffChunk); }
};

// Offsets in this file: RIFF header 0-11, format header 12-19, the 16
// format bytes 20-35, the count 36-37, the extra bytes 38-41, data from 42.
const Bytes adpcmFile = Riff({Chunk("fmt ", Concat({adpcmBody, U16(4), Bytes{1, 2, 3, 4}})), Chunk("data", data1000)});

struct ReadError {
    LONG failFrom;
    DWORD result;
};

void PrintTo(const ReadError& c, std::ostream* os)
{
    *os << "fail from byte " << c.failFrom << ", result " << c.result;
}

class OpenOnFailingDisk : public FailingDiskTest, public testing::WithParamInterface<ReadError> {};

TEST_P(OpenOnFailingDisk, ReturnsCodeAndClosesWhatItOpened)
{
    disk.content = adpcmFile;
    disk.failFrom = GetParam().failFrom;

    EXPECT_EQ(OpenDisk(), GetParam().result);

    if (GetParam().result != 0)
        ExpectClosed(wave);
    CloseWaveFile(&wave.file, &wave.format);
    EXPECT_EQ(disk.opens, 1);
    EXPECT_EQ(disk.closes, 1);
}

INSTANTIATE_TEST_SUITE_P(WaveFile, OpenOnFailingDisk,
                         testing::Values(ReadError{0, NOT_FOUND}, ReadError{4, NOT_FOUND}, ReadError{16, NOT_FOUND},
                                         ReadError{20, WAVE_ERR_CANNOT_READ}, ReadError{35, WAVE_ERR_CANNOT_READ},
                                         ReadError{37, WAVE_ERR_CANNOT_READ}, ReadError{38, WAVE_ERR_NOT_WAVE},
                                         ReadError{41, WAVE_ERR_NOT_WAVE}, ReadError{42, 0}),
                         [](const testing::TestParamInfo<ReadError>& i) { return "FailFrom" + std::to_string(i.param.failFrom); });

// A chunk to step over that ends beyond the I/O buffer needs a real seek.
// When that fails the search must not read on from where it stood: here
// that is a format chunk inside the junk chunk's body.
TEST_F(FailingDiskTest, SeekErrorEndsTheSearch)
{
    disk.content = Riff({Chunk("junk", Concat({pcmChunk, Pattern(10000)})), pcmChunk, dataChunk});
    disk.failSeeksFrom = 8192;

    const DWORD result = OpenDisk();

    EXPECT_NE(result, 0u);
    EXPECT_TRUE(result == NOT_FOUND || result == MMIOERR_CANNOTSEEK) << result;
    ExpectClosed(wave);
    EXPECT_EQ(disk.opens, 1);
    EXPECT_EQ(disk.closes, 1);
}

TEST_F(FailingDiskTest, ReadErrorInsideDataStopsTheRead)
{
    const Bytes data = Pattern(20000, 17);
    disk.content = Riff({pcmChunk, Chunk("data", data)});
    ASSERT_EQ(OpenDisk(), 0u);
    ASSERT_EQ(SeekWaveData(&wave.file, &wave.dataChunk, &wave.riffChunk), 0u);
    disk.failFrom = LONG(AFTER_FORMAT + 10000);
    Bytes destination(20000, 0xCC);
    DWORD bytesRead = 0xDEADBEEF;

    const DWORD result = ReadWaveData(wave.file, 20000, destination.data(), &wave.dataChunk, &bytesRead);

    // This file layer reports a failed refill as an empty buffer; one that
    // reports the read error itself passes its code on instead.
    EXPECT_TRUE(result == WAVE_ERR_CORRUPT || result == MMIOERR_CANNOTREAD) << result;
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(wave.dataChunk.cksize, 0u);
    EXPECT_EQ(Head(destination, 10000), Head(data, 10000));
}

// mmioSetInfo refuses an I/O buffer that is not the file's current one. A
// guard page in the destination stops the copy halfway, long enough to hand
// the file a new buffer; the copy then goes on from the old one.
struct BufferSwap {
    HMMIO file = nullptr;
    char* next = nullptr;
    LONG size = 0;
    bool done = false;
};
BufferSwap swap;

LONG CALLBACK SwapBufferOnGuardPage(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode != STATUS_GUARD_PAGE_VIOLATION || swap.done)
        return EXCEPTION_CONTINUE_SEARCH;
    swap.done = true;
    mmioSetBuffer(swap.file, swap.next, swap.size, 0);
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST_F(WaveFileTest, SetInfoFailureLeavesAllBytesButCountsNone)
{
    WriteFileBytes(PATH, Riff({pcmChunk, Chunk("data", data1000)}));
    static char first[8192];
    static char second[8192];
    MMIOINFO open = {};
    open.pchBuffer = first;
    open.cchBuffer = sizeof first;
    HMMIO file = mmioOpenA(const_cast<LPSTR>(PATH), &open, MMIO_READ);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(mmioDescend(file, &wave.riffChunk, nullptr, 0), 0u);
    ASSERT_EQ(SeekWaveData(&file, &wave.dataChunk, &wave.riffChunk), 0u);

    // The first 100 bytes land on an ordinary page, the rest on a guard page.
    auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    DWORD oldProtection;
    ASSERT_TRUE(VirtualProtect(pages + 4096, 4096, PAGE_READWRITE | PAGE_GUARD, &oldProtection));
    BYTE* destination = pages + 4096 - 100;
    swap = {file, second, sizeof second, false};
    void* handler = AddVectoredExceptionHandler(1, SwapBufferOnGuardPage);
    DWORD bytesRead = 0xDEADBEEF;

    const DWORD result = ReadWaveData(file, 1000, destination, &wave.dataChunk, &bytesRead);

    RemoveVectoredExceptionHandler(handler);
    ASSERT_TRUE(VirtualProtect(pages + 4096, 4096, PAGE_READWRITE, &oldProtection));  // if the copy never got there
    EXPECT_TRUE(swap.done);
    EXPECT_EQ(result, DWORD(MMSYSERR_INVALPARAM));
    EXPECT_EQ(bytesRead, 0u);
    EXPECT_EQ(wave.dataChunk.cksize, 0u);
    EXPECT_EQ(Bytes(destination, destination + 1000), data1000);
    VirtualFree(pages, 0, MEM_RELEASE);
    mmioClose(file, 0);
}

// ---- Closing ----

TEST_F(WaveFileTest, CloseIsSafeInAnyStateAndReleasesEverything)
{
    EXPECT_EQ(CloseWaveFile(&wave.file, &wave.format), 0u);
    ExpectClosed(wave);

    ASSERT_EQ(OpenAndSeek(Riff({pcmChunk, dataChunk})), 0u);
    EXPECT_EQ(CloseWaveFile(&wave.file, &wave.format), 0u);
    ExpectClosed(wave);
    EXPECT_TRUE(DeleteFileA(PATH)) << "the file is still open";
    EXPECT_EQ(CloseWaveFile(&wave.file, &wave.format), 0u);
    ExpectClosed(wave);
}

}  // namespace
