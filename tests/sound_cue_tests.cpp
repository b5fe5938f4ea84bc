// The sound cue on Wine's own DirectSound (loads, refusals, plays) and
// against a recording test double of its interfaces (requests, sizes,
// releases). Nothing here makes an FS98MAIN window: the test that does is in
// sound_cue_window_tests.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fake_dsound.h"
#include "testrig/riff_builder.h"
#include "testrig/scratch_folder.h"
#include "sound_cue_support.h"
#include "sound/sound_cue.h"

namespace {

// A format chunk body with its count of extra bytes and the bytes themselves.
Bytes FormatWithExtra(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& extra)
{
    Bytes body = FormatBody(tag, channels, rate, bits);
    PutU16(body, uint16_t(extra.size()));
    body.insert(body.end(), extra.begin(), extra.end());
    return Chunk("fmt ", body);
}

// The extensible form carrying plain 16-bit PCM.
Bytes ExtensiblePcmFormat()
{
    Bytes extra;
    PutU16(extra, 16);  // valid bits
    PutU32(extra, 3);   // front left and right
    PutU32(extra, WAVE_FORMAT_PCM);  // KSDATAFORMAT_SUBTYPE_PCM
    PutU16(extra, 0x0000);
    PutU16(extra, 0x0010);
    const uint8_t tail[8] = {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    extra.insert(extra.end(), tail, tail + 8);
    return FormatWithExtra(0xFFFE, 2, 44100, 16, extra);
}

// The file layer looks for a relative name next to the program before it
// looks in the current directory: a sound file left there would stand in for
// each test's own.
::testing::AssertionResult InOwnFolder(const ScratchFolder& folder)
{
    char current[MAX_PATH];
    GetCurrentDirectoryA(sizeof current, current);
    if (lstrcmpiA(current, folder.Path().c_str()) != 0)
        return ::testing::AssertionFailure() << "working in " << current << ", not in " << folder.Path();
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, sizeof program);
    std::string shadow = program;
    shadow.erase(shadow.find_last_of('\\') + 1);
    shadow += CUE_PATH;
    if (GetFileAttributesA(shadow.c_str()) != INVALID_FILE_ATTRIBUTES)
        return ::testing::AssertionFailure() << shadow << " hides the test's own sound file";
    return ::testing::AssertionSuccess();
}

void WriteCue(const Bytes& file)
{
    WriteFileBytes(CUE_PATH, file);
}

// The open file's handle and format record are gone and nothing holds the
// file: an open mmio file cannot be deleted.
void ExpectFileClosed()
{
    EXPECT_EQ(waveFile.file, nullptr);
    EXPECT_EQ(waveFile.format, nullptr);
    if (GetFileAttributesA(CUE_PATH) != INVALID_FILE_ATTRIBUTES) {
        EXPECT_TRUE(DeleteFileA(CUE_PATH)) << "the sound file is still open, error " << GetLastError();
    }
}

// The whole buffer as the device holds it.
Bytes ReadBack(IDirectSoundBuffer* b)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0;
    DWORD n2 = 0;
    if (b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER) != DS_OK)
        return {};
    Bytes bytes(static_cast<BYTE*>(p1), static_cast<BYTE*>(p1) + n1);
    b->Unlock(p1, n1, p2, n2);
    return bytes;
}

DWORD StatusOf(IDirectSoundBuffer* b)
{
    DWORD s = 0;
    b->GetStatus(&s);
    return s;
}

DWORD PlayCursor(IDirectSoundBuffer* b)
{
    DWORD play = 0;
    DWORD write = 0;
    b->GetCurrentPosition(&play, &write);
    return play;
}

// ---------------------------------------------------------------------------
// Against Wine's own DirectSound.

// What ExpectFileClosed relies on.
TEST(SoundCueProbe, OpenSoundFileCannotBeDeleted)
{
    ScratchFolder folder;
    WriteCue(Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(100))}));
    WaveFile open = {};
    ASSERT_EQ(OpenWaveFile(CUE_PATH, &open.file, &open.format, &open.riffChunk), 0u);
    EXPECT_FALSE(DeleteFileA(CUE_PATH));
    CloseWaveFile(&open.file, &open.format);
    EXPECT_TRUE(DeleteFileA(CUE_PATH));
}

class RealDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InOwnFolder(folder));
        ResetCueState();
        SoundCueOpenDevice();
        ASSERT_NE(device, nullptr) << "no sound device";
    }
    void TearDown() override
    {
        SoundCueClose();
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(device, nullptr);
    }
    ScratchFolder folder;
};

struct LoadCase {
    const char* name;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    Bytes data;
    int64_t declared;    // the data chunk's size field; -1: its true size
    bool dataFirst;      // data chunk, a list chunk, then the format chunk
    DWORD bufferBytes;   // requested
    DWORD deviceBytes;   // as the device holds it, rounded up to whole blocks
    size_t kept;         // data bytes the buffer starts with
    BYTE silence;        // the rest of the requested size
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

const LoadCase loadCases[] = {
    {"OneSecondKeepsFirstSevenTenths", 1, 22050, 16, Pattern(44100), -1, false, 30870, 30870, 30870, 0x00},
    {"ShortDataThenZeros", 1, 22050, 16, Pattern(8820, 3), -1, false, 30870, 30870, 8820, 0x00},
    {"EightBitThenMidScale", 1, 22050, 8, Pattern(100, 5), -1, false, 15435, 15435, 100, 0x80},
    {"OddSizeRequestedUnchanged", 1, 11025, 16, Pattern(20000, 7), -1, false, 15435, 15436, 15435, 0x00},
    {"StereoHalfSecond", 2, 44100, 16, Pattern(88200, 9), -1, false, 123480, 123480, 88200, 0x00},
    {"TwentyFourBitSilenceIsZero", 1, 22050, 24, Pattern(300, 11), -1, false, 46305, 46305, 300, 0x00},
    // The reader delivers nothing when the data ends early: what it read
    // before the end does not survive.
    {"DataEndsEarlyGivesSilence", 1, 22050, 8, Pattern(1000, 13), 100000, false, 15435, 15435, 0, 0x80},
    {"DataDeclaredLongerButEnough", 1, 22050, 16, Pattern(40000, 15), 100000, false, 30870, 30870, 30870, 0x00},
    {"DataBeforeFormat", 1, 22050, 8, Pattern(30000, 17), -1, true, 15435, 15435, 15435, 0x80},
};

class LoadOnRealDevice : public RealDevice, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOnRealDevice, BufferHoldsSoundThenSilence)
{
    const LoadCase& c = GetParam();
    const Bytes format = PcmFormat(c.channels, c.rate, c.bits);
    const Bytes data = Chunk("data", c.data, c.declared);
    WriteCue(c.dataFirst ? Riff({data, Chunk("LIST", Pattern(10)), format}) : Riff({format, data}));
    SoundCueLoad();
    ASSERT_NE(buffer, nullptr);
    ExpectFileClosed();

    EXPECT_EQ(description.dwSize, 20u);
    EXPECT_EQ(description.dwFlags, 0xE0u);
    EXPECT_EQ(description.dwBufferBytes, c.bufferBytes);
    EXPECT_EQ(description.dwReserved, 0u);
    EXPECT_EQ(bufferBytes, c.bufferBytes);

    DSBCAPS caps = {};
    caps.dwSize = sizeof caps;
    ASSERT_EQ(buffer->GetCaps(&caps), DS_OK);
    EXPECT_EQ(caps.dwBufferBytes, c.deviceBytes);
    EXPECT_EQ(caps.dwFlags & 0xE0u, 0xE0u);

    WAVEFORMATEX held = {};
    ASSERT_EQ(buffer->GetFormat(&held, sizeof held, nullptr), DS_OK);
    EXPECT_EQ(std::memcmp(&held, &format[8], 16), 0) << "the buffer's format is not the file's";

    // Exactly what the file gave, then silence up to the requested size.
    const Bytes content = ReadBack(buffer);
    ASSERT_EQ(content.size(), c.deviceBytes);
    Bytes expected(c.data.begin(), c.data.begin() + c.kept);
    expected.resize(c.bufferBytes, c.silence);
    const auto firstDifference = std::mismatch(expected.begin(), expected.end(), content.begin()).first;
    EXPECT_EQ(firstDifference, expected.end()) << "first difference at byte " << firstDifference - expected.begin();
    EXPECT_EQ(bytesRead, c.kept);
}

INSTANTIATE_TEST_SUITE_P(SoundCue, LoadOnRealDevice, testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that give no buffer at all.
struct RefusedCase {
    const char* name;
    std::optional<Bytes> file;  // none: no file at all
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes someData = Pattern(40000);

const RefusedCase refusedCases[] = {
    {"MissingFile", std::nullopt},
    {"NotWave", Riff({PcmFormat(1, 22050, 16), Chunk("data", someData)}, "AVI ")},
    {"FloatSamples", Riff({FormatWithExtra(3, 1, 22050, 32, {}), Chunk("data", someData)})},
    {"ExtensibleEvenWithPcm", Riff({ExtensiblePcmFormat(), Chunk("data", someData)})},
    {"Adpcm", Riff({FormatWithExtra(2, 1, 22050, 4, {0xF4, 0x01}), Chunk("data", someData)})},
    {"NoDataChunk", Riff({PcmFormat(1, 22050, 16), Chunk("LIST", Pattern(12))})},
};

class RefusedFile : public RealDevice, public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, NoBufferAndFileClosed)
{
    if (GetParam().file)
        WriteCue(*GetParam().file);
    SoundCueLoad();
    EXPECT_EQ(buffer, nullptr);
    ExpectFileClosed();
    // Nothing to play, and nothing breaks.
    SoundCuePlayIfIdle();
    EXPECT_EQ(buffer, nullptr);
}

INSTANTIATE_TEST_SUITE_P(SoundCue, RefusedFile, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 1 s of 16-bit mono at 22050 Hz: its buffer plays 0.7 s.
Bytes OneSecond()
{
    return Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(44100))});
}

using SoundCuePlay = RealDevice;

// The buffer of OneSecond() lasts about 0.2 s of real time here: a stall
// of the test that long lets it end between two calls, and such a try
// shows nothing either way. A test that needs it still playing tries again,
// this many times in all.
constexpr int TRIES = 5;

TEST_F(SoundCuePlay, LoadAloneDoesNotPlay)
{
    WriteCue(OneSecond());
    SoundCueLoad();
    ASSERT_NE(buffer, nullptr);
    Sleep(50);
    EXPECT_EQ(StatusOf(buffer) & DSBSTATUS_PLAYING, 0u);
}

TEST_F(SoundCuePlay, FiringPlaysOnceToTheEnd)
{
    WriteCue(OneSecond());
    SoundCueLoad();
    DWORD playing = 0;
    for (int tries = 0; tries < TRIES && !(playing & DSBSTATUS_PLAYING); ++tries) {
        Fire();
        ASSERT_NE(buffer, nullptr);
        playing = StatusOf(buffer);
    }
    EXPECT_NE(playing & DSBSTATUS_PLAYING, 0u) << "not playing right after any of " << TRIES << " firings";
    EXPECT_EQ(playing & DSBSTATUS_LOOPING, 0u);
    ASSERT_TRUE(WaitFor([] { return (StatusOf(buffer) & DSBSTATUS_PLAYING) == 0; }))
        << "still playing after 30 s";
    // Stopped for good: it does not come round again.
    Sleep(200);
    EXPECT_EQ(StatusOf(buffer) & DSBSTATUS_PLAYING, 0u);
}

TEST_F(SoundCuePlay, StartsFromTheBeginning)
{
    WriteCue(OneSecond());
    SoundCueLoad();
    ASSERT_NE(buffer, nullptr);
    // Left near its end, the buffer would stop within a few milliseconds.
    DWORD cursor = 0, playing = 0;
    for (int tries = 0; tries < TRIES && !(playing & DSBSTATUS_PLAYING); ++tries) {
        ASSERT_EQ(buffer->SetCurrentPosition(30000), DS_OK);
        SoundCuePlayIfIdle();
        cursor = PlayCursor(buffer);
        playing = StatusOf(buffer);
    }
    EXPECT_LT(cursor, 30000u);
    EXPECT_NE(playing & DSBSTATUS_PLAYING, 0u) << "not playing right after any of " << TRIES << " starts";
}

TEST_F(SoundCuePlay, PlayingBufferIsNotRestarted)
{
    WriteCue(OneSecond());
    SoundCueLoad();
    DWORD before = 0, after = 0;
    for (int tries = 1;; ++tries) {
        SoundCuePlayIfIdle();
        ASSERT_NE(buffer, nullptr);
        ASSERT_TRUE(WaitFor([] { return PlayCursor(buffer) > 0; })) << "the play cursor does not move";
        before = PlayCursor(buffer);
        SoundCuePlayIfIdle();
        after = PlayCursor(buffer);
        if (status & DSBSTATUS_PLAYING)
            break;
        ASSERT_LT(tries, TRIES) << "the buffer ended before the second call in each of " << TRIES << " tries";
    }
    EXPECT_GE(after, before) << "restarted";
}

// A file that changes between firings is read afresh each time.
TEST_F(SoundCuePlay, EachFiringReadsTheFileAgain)
{
    WriteCue(OneSecond());
    SoundCueLoad();
    const Bytes other = Pattern(44100, 99);
    WriteCue(Riff({PcmFormat(1, 22050, 16), Chunk("data", other)}));
    Fire();
    ASSERT_NE(buffer, nullptr);
    const Bytes content = ReadBack(buffer);
    ASSERT_EQ(content.size(), 30870u);
    EXPECT_TRUE(std::equal(content.begin(), content.end(), other.begin()));
}

// ---------------------------------------------------------------------------
// Against the test double.

class FakeDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InOwnFolder(folder));
        ResetCueState();
        device = &fake;
    }
    void TearDown() override
    {
        buffer = nullptr;
        device = nullptr;
    }
    CallLog& Calls() { return fake.calls; }

    ScratchFolder folder;
    FakeDirectSound fake;
};

using SoundCueRequest = FakeDevice;

TEST_F(SoundCueRequest, CreatesLocksFillsAndUnlocks)
{
    const Bytes data = Pattern(44100);
    WriteCue(Riff({PcmFormat(1, 22050, 16), Chunk("data", data)}));
    SoundCueLoad();

    EXPECT_EQ(Calls(), (CallLog{"CreateSoundBuffer", "Lock(0,30870,0)", "Unlock(region,30870,null,0)"}));
    EXPECT_EQ(buffer, &fake.buffer);
    EXPECT_EQ(fake.requested.dwSize, 20u);
    EXPECT_EQ(fake.requested.dwFlags, 0xE0u);
    EXPECT_EQ(fake.requested.dwBufferBytes, 30870u);
    EXPECT_EQ(fake.requested.dwReserved, 0u);
    EXPECT_EQ(fake.requestedOuter, nullptr);
    // The format record is the file's, with a zero extra count.
    Bytes expectedFormat = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 16);
    PutU16(expectedFormat, 0);
    EXPECT_EQ(fake.requestedFormat, expectedFormat);
    EXPECT_EQ(fake.buffer.memory, Bytes(data.begin(), data.begin() + 30870));
    ExpectFileClosed();

    Calls().clear();
    SoundCuePlayIfIdle();
    EXPECT_EQ(Calls(), (CallLog{"GetStatus", "SetCurrentPosition(0)", "Play(0,0,0)"}));
}

// Wine hands out new buffers already silent; this one starts out otherwise,
// so only the cue's own fill makes the rest silent.
TEST_F(SoundCueRequest, ShortDataIsFollowedBySilence)
{
    struct {
        uint16_t bits;
        BYTE silence;
    } cases[] = {{16, 0x00}, {8, 0x80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const Bytes data = Pattern(1001);
        WriteCue(Riff({PcmFormat(1, 22050, c.bits), Chunk("data", data)}));
        SoundCueLoad();
        ASSERT_EQ(buffer, &fake.buffer);
        Bytes expected = data;
        expected.resize(22050u * c.bits / 8 * 7 / 10, c.silence);
        EXPECT_EQ(fake.buffer.memory, expected);
    }
}

// The size is seven tenths of the declared byte rate, in 32-bit arithmetic
// that wraps, whatever the rest of the format says.
struct SizeCase {
    DWORD avgBytesPerSec;
    DWORD bufferBytes;
};

class SoundCueSize : public FakeDevice, public testing::WithParamInterface<SizeCase> {};

TEST_P(SoundCueSize, RequestsSevenTenthsOfTheByteRate)
{
    Bytes format = FormatBody(WAVE_FORMAT_PCM, 1, 22050, 16);
    const DWORD rate = GetParam().avgBytesPerSec;
    std::memcpy(&format[8], &rate, 4);
    WriteCue(Riff({Chunk("fmt ", format), Chunk("data", Pattern(100))}));
    fake.createResult = DSERR_INVALIDPARAM;
    SoundCueLoad();
    EXPECT_EQ(Calls(), CallLog{"CreateSoundBuffer"});
    EXPECT_EQ(fake.requested.dwBufferBytes, GetParam().bufferBytes);
}

INSTANTIATE_TEST_SUITE_P(SoundCue, SoundCueSize,
                         testing::Values(SizeCase{44100, 30870}, SizeCase{22050, 15435}, SizeCase{9, 6},
                                         SizeCase{1, 0}, SizeCase{0x40000000, 322122547},
                                         SizeCase{613566757, 0}, SizeCase{0xFFFFFFFF, 429496728}));

TEST_F(SoundCueRequest, RefusedBufferLeavesNone)
{
    for (HRESULT refusal : {DSERR_BADFORMAT, DSERR_OUTOFMEMORY, DSERR_INVALIDPARAM}) {
        SCOPED_TRACE(refusal);
        Calls().clear();
        WriteCue(Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(100))}));
        fake.createResult = refusal;
        SoundCueLoad();
        EXPECT_EQ(Calls(), CallLog{"CreateSoundBuffer"});
        EXPECT_EQ(buffer, nullptr);
        ExpectFileClosed();
        SoundCuePlayIfIdle();
        EXPECT_EQ(Calls(), CallLog{"CreateSoundBuffer"});
    }
}

// A buffer that cannot be filled is kept as the device made it and played.
TEST_F(SoundCueRequest, UnlockedBufferStaysUnfilledAndPlays)
{
    struct {
        const char* name;
        HRESULT lockResult;
        bool grantNothing;
    } cases[] = {{"LockFails", DSERR_BUFFERLOST, false}, {"LockGrantsNothing", DS_OK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls().clear();
        fake.buffer.lockResult = c.lockResult;
        fake.buffer.grantNothing = c.grantNothing;
        WriteCue(Riff({PcmFormat(1, 22050, 8), Chunk("data", Pattern(20000))}));
        SoundCueLoad();
        EXPECT_EQ(Calls(), (CallLog{"CreateSoundBuffer", "Lock(0,15435,0)"}));
        EXPECT_EQ(buffer, &fake.buffer);
        EXPECT_EQ(fake.buffer.memory, Bytes(15435, FakeDirectSoundBuffer::UNFILLED));
        ExpectFileClosed();

        Calls().clear();
        SoundCuePlayIfIdle();
        EXPECT_EQ(Calls(), (CallLog{"GetStatus", "SetCurrentPosition(0)", "Play(0,0,0)"}));
    }
}

TEST_P(RefusedFile, AskNothingOfTheDevice)
{
    // Same files, a recording device: not even a request is made.
    // A buffer still held (the caller should have released it) is dropped,
    // not played again nor released here.
    FakeDirectSound fake;
    IDirectSound* real = device;
    device = &fake;
    buffer = &fake.buffer;
    if (GetParam().file)
        WriteCue(*GetParam().file);
    SoundCueLoad();
    SoundCuePlayIfIdle();
    EXPECT_EQ(fake.calls, CallLog{});
    EXPECT_EQ(buffer, nullptr);
    ExpectFileClosed();
    device = real;
}

// Plays unless the last status word says it is playing, whatever GetStatus
// returned; a failed SetCurrentPosition does not stop the Play.
struct StatusCase {
    const char* name;
    DWORD statusBefore;
    HRESULT getStatusResult;
    DWORD reported;
    HRESULT setPositionResult;
    bool plays;
};

void PrintTo(const StatusCase& c, std::ostream* os)
{
    *os << c.name;
}

const StatusCase statusCases[] = {
    {"Idle", 0, DS_OK, 0, DS_OK, true},
    {"Playing", 0, DS_OK, DSBSTATUS_PLAYING, DS_OK, false},
    {"PlayingAndLooping", 0, DS_OK, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING, DS_OK, false},
    {"LostButNotPlaying", 0, DS_OK, DSBSTATUS_BUFFERLOST | DSBSTATUS_LOCSOFTWARE, DS_OK, true},
    {"StaleIdleSeenPlaying", DSBSTATUS_PLAYING, DS_OK, 0, DS_OK, true},
    {"FailedStatusKeepsPlaying", DSBSTATUS_PLAYING, DSERR_INVALIDPARAM, 0, DS_OK, false},
    {"FailedStatusKeepsIdle", 0, DSERR_INVALIDPARAM, DSBSTATUS_PLAYING, DS_OK, true},
    {"FailedRewindStillPlays", 0, DS_OK, 0, DSERR_INVALIDCALL, true},
};

class SoundCuePlayIfIdleCase : public FakeDevice, public testing::WithParamInterface<StatusCase> {};

TEST_P(SoundCuePlayIfIdleCase, PlaysOnlyWhenIdle)
{
    const StatusCase& c = GetParam();
    buffer = &fake.buffer;
    status = c.statusBefore;
    fake.buffer.getStatusResult = c.getStatusResult;
    fake.buffer.statusWord = c.reported;
    fake.buffer.setPositionResult = c.setPositionResult;
    SoundCuePlayIfIdle();
    if (c.plays)
        EXPECT_EQ(Calls(), (CallLog{"GetStatus", "SetCurrentPosition(0)", "Play(0,0,0)"}));
    else
        EXPECT_EQ(Calls(), CallLog{"GetStatus"});
}

INSTANTIATE_TEST_SUITE_P(SoundCue, SoundCuePlayIfIdleCase, testing::ValuesIn(statusCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SoundCueRelease = FakeDevice;

TEST_F(SoundCueRelease, BufferThenDeviceOnceEach)
{
    buffer = &fake.buffer;
    SoundCueReleaseBuffer();
    EXPECT_EQ(buffer, nullptr);
    SoundCueReleaseBuffer();
    EXPECT_EQ(Calls(), CallLog{"buffer Release"});

    Calls().clear();
    buffer = &fake.buffer;
    SoundCueClose();
    EXPECT_EQ(Calls(), (CallLog{"buffer Release", "device Release"}));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(device, nullptr);

    // Nothing left to release, and a load without a device asks nothing.
    Calls().clear();
    SoundCueClose();
    WriteCue(Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(100))}));
    SoundCueLoad();
    SoundCuePlayIfIdle();
    EXPECT_EQ(Calls(), CallLog{});
    EXPECT_EQ(buffer, nullptr);
}

}  // namespace
