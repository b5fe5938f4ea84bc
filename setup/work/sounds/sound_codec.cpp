// Compressed sound samples decoded to 16-bit PCM by Windows' Audio
// Compression Manager: the codec is the first of its drivers that suggests
// PCM for the source and opens a stream to it, fed block-aligned pieces of
// the source once the record has passed the checks of codec_record.cpp;
// every driver and stream opened here is closed before the decoding returns.
#include "setup/work/sounds/sound_codec.h"

#include <msacm.h>

#include <cstring>
#include <utility>

namespace {

// A piece of source per acmStreamConvert: whole blocks of about this size,
// so that a damaged block costs only its own piece and what follows.
constexpr DWORD PIECE_BYTES = 4096;
// Far beyond any real file; the codecs of the 1990s do not all check what
// they suggest.
constexpr WORD MAX_CHANNELS = 8;
constexpr DWORD MAX_RATE = 384000;
constexpr DWORD MAX_PCM_BYTES = 16u << 20;

std::string Text(const char* chars, size_t capacity)
{
    return std::string(chars, strnlen(chars, capacity));
}

DecodedSound Fail(DecodedSound&& d, CodecResult result, const char* call, MMRESULT failure)
{
    d.result = result;
    d.failedCall = call;
    d.failure = failure;
    d.pcmFormat = {};
    d.pcm.clear();
    return std::move(d);
}

// What this file holds open of the ACM: drivers and streams.
volatile LONG handlesOpen = 0;

// A driver opened here, closed on every way out. The ACM's own search
// (acmFormatSuggest without a driver) leaves the driver it finds open in
// Wine, so the search is ours.
class Driver {
public:
    Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver() { Close(); }
    MMRESULT Open(HACMDRIVERID id)
    {
        const MMRESULT r = acmDriverOpen(&driver_, id, 0);
        if (r == MMSYSERR_NOERROR)
            InterlockedIncrement(&handlesOpen);
        else
            driver_ = nullptr;
        return r;
    }
    HACMDRIVER get() const { return driver_; }
    void Close()
    {
        if (!driver_)
            return;
        acmDriverClose(driver_, 0);
        driver_ = nullptr;
        InterlockedDecrement(&handlesOpen);
    }

private:
    HACMDRIVER driver_ = nullptr;
};

// The stream, closed on every way out: an allocation that throws inside
// the decoding loop must not leave the codec's stream open.
class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream()
    {
        if (stream_)
            Close();
    }
    MMRESULT Open(HACMDRIVER driver, WAVEFORMATEX* source, WAVEFORMATEX* pcm)
    {
        const MMRESULT r = acmStreamOpen(&stream_, driver, source, pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME);
        if (r == MMSYSERR_NOERROR)
            InterlockedIncrement(&handlesOpen);
        else
            stream_ = nullptr;
        return r;
    }
    HACMSTREAM get() const { return stream_; }
    MMRESULT Close()
    {
        const MMRESULT r = acmStreamClose(stream_, 0);
        stream_ = nullptr;
        InterlockedDecrement(&handlesOpen);
        return r;
    }

private:
    HACMSTREAM stream_ = nullptr;
};

// The ACM's drivers, in the order it lists them (its own search order).
constexpr int MOST_DRIVERS = 64;
struct DriverList {
    HACMDRIVERID ids[MOST_DRIVERS];
    int count;
};

BOOL CALLBACK ListDriver(HACMDRIVERID id, DWORD_PTR list, DWORD)
{
    auto* l = reinterpret_cast<DriverList*>(list);
    if (l->count < MOST_DRIVERS)
        l->ids[l->count++] = id;
    return TRUE;
}

bool SaneSuggestion(const WAVEFORMATEX& pcm)
{
    return pcm.wFormatTag == WAVE_FORMAT_PCM && pcm.wBitsPerSample == 16 && pcm.nChannels != 0 &&
           pcm.nChannels <= MAX_CHANNELS && pcm.nSamplesPerSec != 0 && pcm.nSamplesPerSec <= MAX_RATE &&
           pcm.nBlockAlign == pcm.nChannels * 2;
}

// A header prepared on the stream, unprepared on every way out.
class PreparedHeader {
public:
    PreparedHeader(HACMSTREAM stream, ACMSTREAMHEADER& header) : stream_(stream), header_(header) {}
    PreparedHeader(const PreparedHeader&) = delete;
    PreparedHeader& operator=(const PreparedHeader&) = delete;
    MMRESULT Prepare()
    {
        const MMRESULT r = acmStreamPrepareHeader(stream_, &header_, 0);
        prepared_ = r == MMSYSERR_NOERROR;
        return r;
    }
    ~PreparedHeader()
    {
        if (prepared_)
            acmStreamUnprepareHeader(stream_, &header_, 0);
    }
    MMRESULT Unprepare()
    {
        prepared_ = false;
        return acmStreamUnprepareHeader(stream_, &header_, 0);
    }

private:
    HACMSTREAM stream_;
    ACMSTREAMHEADER& header_;
    bool prepared_ = false;
};

// Converts one piece into out; false when the codec fails on it.
bool ConvertPiece(HACMSTREAM stream, std::vector<BYTE>& piece, DWORD flags, std::vector<BYTE>& out,
                  DWORD& used, DWORD& made, DecodedSound& d)
{
    used = made = 0;
    DWORD room = 0;
    MMRESULT r = acmStreamSize(stream, DWORD(piece.size()), &room, ACM_STREAMSIZEF_SOURCE);
    if (r != MMSYSERR_NOERROR || room == 0) {
        d.failedCall = "acmStreamSize";
        d.failure = r;
        return false;
    }
    // A codec that keeps decoded samples back (MP3) may hand over more than
    // one piece's worth at the end.
    room = room > MAX_PCM_BYTES / 4 ? MAX_PCM_BYTES / 4 : room * 2;
    std::vector<BYTE> dst(room);
    ACMSTREAMHEADER h = {};
    h.cbStruct = sizeof h;
    h.pbSrc = piece.data();
    h.cbSrcLength = DWORD(piece.size());
    h.pbDst = dst.data();
    h.cbDstLength = room;
    PreparedHeader prepared(stream, h);
    r = prepared.Prepare();
    if (r != MMSYSERR_NOERROR) {
        d.failedCall = "acmStreamPrepareHeader";
        d.failure = r;
        return false;
    }
    r = acmStreamConvert(stream, &h, flags);
    if (r != MMSYSERR_NOERROR || !(h.fdwStatus & ACMSTREAMHEADER_STATUSF_DONE)) {
        d.failedCall = "acmStreamConvert";
        d.failure = r == MMSYSERR_NOERROR ? MMSYSERR_ERROR : r;
        return false;
    }
    used = h.cbSrcLengthUsed > h.cbSrcLength ? h.cbSrcLength : h.cbSrcLengthUsed;
    made = h.cbDstLengthUsed > room ? room : h.cbDstLengthUsed;
    // A codec that cannot give the header back is in no state to go on.
    r = prepared.Unprepare();
    if (r != MMSYSERR_NOERROR) {
        d.failedCall = "acmStreamUnprepareHeader";
        d.failure = r;
        return false;
    }
    out.insert(out.end(), dst.begin(), dst.begin() + made);
    return true;
}

}  // namespace

LONG SoundCodecHandlesOpen()
{
    return handlesOpen;
}

DecodedSound SoundCodecDecode(const void* format, DWORD formatBytes, const BYTE* data, DWORD dataBytes)
{
    DecodedSound d = {};
    d.sourceBytes = dataBytes;
    d.failedCall = "";
    if (!format || formatBytes < sizeof(WAVEFORMATEX))
        return Fail(std::move(d), CodecResult::FormatRefused, "", 0);
    // A copy of our own, aligned and exactly as long as it says it is.
    WAVEFORMATEX head;
    memcpy(&head, format, sizeof head);
    d.formatTag = head.wFormatTag;
    if (head.cbSize > formatBytes - sizeof head)
        return Fail(std::move(d), CodecResult::FormatRefused, "", 0);
    std::vector<BYTE> record(sizeof head + head.cbSize);
    memcpy(record.data(), format, record.size());
    auto* source = reinterpret_cast<WAVEFORMATEX*>(record.data());

    ACMFORMATTAGDETAILSA tag = {};
    tag.cbStruct = sizeof tag;
    tag.dwFormatTag = head.wFormatTag;
    MMRESULT r = acmFormatTagDetailsA(nullptr, &tag, ACM_FORMATTAGDETAILSF_FORMATTAG);
    if (r != MMSYSERR_NOERROR)
        return Fail(std::move(d), CodecResult::NoCodec, "acmFormatTagDetails", r);
    d.formatTagName = Text(tag.szFormatTag, sizeof tag.szFormatTag);

    if (!CodecRecordFits(source))
        return Fail(std::move(d), CodecResult::FormatRefused, "", 0);

    // The first driver that suggests 16-bit PCM for the source and opens a
    // stream to it decodes. None suggesting is what the ACM's own search
    // says then (ACMERR_NOTPOSSIBLE); a stream refused is its own failure.
    DriverList drivers = {};
    r = acmDriverEnum(ListDriver, reinterpret_cast<DWORD_PTR>(&drivers), 0);
    if (r != MMSYSERR_NOERROR)
        return Fail(std::move(d), CodecResult::NoCodec, "acmDriverEnum", r);
    Driver driver;
    Stream stream;
    WAVEFORMATEX pcm = {};
    const char* failedCall = "acmFormatSuggest";
    MMRESULT failure = ACMERR_NOTPOSSIBLE;
    HACMDRIVERID chosen = nullptr;
    for (int i = 0; i < drivers.count && !chosen; ++i) {
        driver.Close();
        if (driver.Open(drivers.ids[i]) != MMSYSERR_NOERROR)
            continue;
        pcm = {};
        pcm.wFormatTag = WAVE_FORMAT_PCM;
        pcm.wBitsPerSample = 16;
        r = acmFormatSuggest(driver.get(), source, &pcm, sizeof pcm,
                             ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_WBITSPERSAMPLE);
        if (r != MMSYSERR_NOERROR || !SaneSuggestion(pcm))
            continue;
        pcm.cbSize = 0;
        r = stream.Open(driver.get(), source, &pcm);
        if (r != MMSYSERR_NOERROR) {
            failedCall = "acmStreamOpen";
            failure = r;
            continue;
        }
        chosen = drivers.ids[i];
    }
    if (!chosen)
        return Fail(std::move(d), CodecResult::FormatRefused, failedCall, failure);
    ACMDRIVERDETAILSA details = {};
    details.cbStruct = sizeof details;
    if (acmDriverDetailsA(chosen, &details, 0) == MMSYSERR_NOERROR)
        d.codecName = Text(details.szLongName, sizeof details.szLongName);

    unsigned long long cap = 1ull * SOUND_CODEC_SECONDS * pcm.nSamplesPerSec * pcm.nBlockAlign;
    if (cap > MAX_PCM_BYTES)
        cap = MAX_PCM_BYTES;
    const DWORD block = head.nBlockAlign;
    const DWORD pieceBytes = block >= PIECE_BYTES ? block : PIECE_BYTES / block * block;
    const DWORD sound = CodecBytesBeforeBadBlock(source, data, dataBytes);
    const bool badBlock = sound < dataBytes;
    dataBytes = sound;
    DWORD at = 0;
    bool failed = false;
    std::vector<BYTE> piece;
    // Every turn consumes source or yields samples, and both are bounded.
    while (at < dataBytes && d.pcm.size() < cap) {
        const DWORD take = dataBytes - at < pieceBytes ? dataBytes - at : pieceBytes;
        const bool last = at + take == dataBytes;
        piece.assign(data + at, data + at + take);
        DWORD flags = at == 0 ? ACM_STREAMCONVERTF_START : 0;
        flags |= last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
        DWORD used = 0, made = 0;
        if (!ConvertPiece(stream.get(), piece, flags, d.pcm, used, made, d)) {
            // A part block at the end is no damage: encoders write them.
            failed = !(last && take < block);
            break;
        }
        at += used;
        if (used == 0 && made == 0)
            break;
    }
    r = stream.Close();
    driver.Close();
    if (r != MMSYSERR_NOERROR && !failed) {
        // What decoded is kept; the codec's failing to let go is said.
        failed = true;
        d.failedCall = "acmStreamClose";
        d.failure = r;
    }
    d.sourceBytesUsed = at;
    if (d.pcm.size() > cap)
        d.pcm.resize(size_t(cap));
    d.pcm.resize(d.pcm.size() / pcm.nBlockAlign * pcm.nBlockAlign);
    if (d.pcm.empty())
        return Fail(std::move(d), CodecResult::Damaged, d.failedCall, d.failure);
    // Stopping short of the end by a whole block, with room for more
    // samples, is the codec giving up on the data.
    const bool short_ = d.pcm.size() < cap && dataBytes - at >= block;
    // A codec may also pass over damaged blocks without a word: the whole
    // blocks it took, for the kinds whose blocks hold a known number of
    // frames, and a tenth of a second fewer frames than those, is damage.
    const unsigned long long framesMade = d.pcm.size() / pcm.nBlockAlign;
    const unsigned long long framesHeld = 1ull * (at / block) * CodecFramesPerBlock(source);
    const bool skipped = d.pcm.size() < cap && framesMade + pcm.nSamplesPerSec / 10 < framesHeld;
    d.result = failed || short_ || badBlock || skipped ? CodecResult::DecodedPart : CodecResult::Decoded;
    if (d.result == CodecResult::Decoded) {
        d.failedCall = "";
        d.failure = 0;
    }
    d.pcmFormat = pcm;
    return d;
}
