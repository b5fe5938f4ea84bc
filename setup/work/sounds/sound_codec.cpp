// Compressed sound samples decoded to 16-bit PCM by Windows' Audio
// Compression Manager: the codec is chosen by acmFormatSuggest and
// acmStreamOpen, and fed block-aligned pieces of the source.
#include "setup/work/sounds/sound_codec.h"

#include <msacm.h>

#include <cstring>

namespace {

// A piece of source per acmStreamConvert: whole blocks of about this size,
// so that a damaged block costs only its own piece and what follows.
constexpr DWORD PIECE_BYTES = 4096;
// Far beyond any real file; the codecs of the 1990s do not all check the
// record, and some divide by its fields or size buffers from them.
constexpr WORD MAX_CHANNELS = 8;
constexpr DWORD MAX_RATE = 384000;
constexpr DWORD MAX_PCM_BYTES = 16u << 20;

std::string Text(const char* chars, size_t capacity)
{
    return std::string(chars, strnlen(chars, capacity));
}

DecodedSound Fail(DecodedSound d, CodecResult result, const char* call, MMRESULT failure)
{
    d.result = result;
    d.failedCall = call;
    d.failure = failure;
    d.pcmFormat = {};
    d.pcm.clear();
    return d;
}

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
    r = acmStreamPrepareHeader(stream, &h, 0);
    if (r != MMSYSERR_NOERROR) {
        d.failedCall = "acmStreamPrepareHeader";
        d.failure = r;
        return false;
    }
    r = acmStreamConvert(stream, &h, flags);
    const bool done = r == MMSYSERR_NOERROR && (h.fdwStatus & ACMSTREAMHEADER_STATUSF_DONE);
    if (done) {
        used = h.cbSrcLengthUsed > h.cbSrcLength ? h.cbSrcLength : h.cbSrcLengthUsed;
        made = h.cbDstLengthUsed > room ? room : h.cbDstLengthUsed;
        out.insert(out.end(), dst.begin(), dst.begin() + made);
    } else {
        d.failedCall = "acmStreamConvert";
        d.failure = r == MMSYSERR_NOERROR ? MMSYSERR_ERROR : r;
    }
    acmStreamUnprepareHeader(stream, &h, 0);
    return done;
}

// Whether the record's own numbers agree, for the formats whose block
// layout is fixed: Wine's codecs take an MS ADPCM record without its
// coefficients, or with a block align one too many, and make noise of it.
bool RecordAddsUp(const WAVEFORMATEX* f)
{
    const DWORD ch = f->nChannels, align = f->nBlockAlign;
    WORD perBlock = 0;
    if (f->cbSize >= 2)
        memcpy(&perBlock, reinterpret_cast<const BYTE*>(f) + sizeof(WAVEFORMATEX), 2);
    switch (f->wFormatTag) {
    case WAVE_FORMAT_ADPCM: {
        // A 7-byte header per channel, then 4-bit samples; its coefficient
        // table follows the samples-per-block word.
        if (f->cbSize < 4 || f->wBitsPerSample != 4 || align < 7 * ch)
            return false;
        WORD coefficients = 0;
        memcpy(&coefficients, reinterpret_cast<const BYTE*>(f) + sizeof(WAVEFORMATEX) + 2, 2);
        return coefficients >= 7 && f->cbSize >= 4 + 4 * DWORD(coefficients) &&
               perBlock == (align - 7 * ch) * 2 / ch + 2;
    }
    case WAVE_FORMAT_DVI_ADPCM:
        // A 4-byte header per channel, then the samples; the rare 3-bit
        // kind is the codec's to judge.
        return f->wBitsPerSample != 4 ||
               (f->cbSize >= 2 && align > 4 * ch && perBlock == (align - 4 * ch) * 2 / ch + 1);
    case WAVE_FORMAT_GSM610:
        // 65 bytes for two frames of 160 samples.
        return ch == 1 && align == 65 && (f->cbSize < 2 || perBlock == 320);
    default:
        return true;
    }
}

// The data bytes before the first block whose header no encoder writes: an
// MS ADPCM predictor past the record's coefficients, or an IMA step index
// past 88. Wine's codecs decode such blocks without a word, IMA's into loud
// noise, so the data is taken only up to there and the rest is damage.
DWORD BytesBeforeBadBlock(const WAVEFORMATEX* f, const BYTE* data, DWORD bytes)
{
    const DWORD ch = f->nChannels, align = f->nBlockAlign;
    WORD coefficients = 0;
    if (f->wFormatTag == WAVE_FORMAT_ADPCM)
        memcpy(&coefficients, reinterpret_cast<const BYTE*>(f) + sizeof(WAVEFORMATEX) + 2, 2);
    else if (f->wFormatTag != WAVE_FORMAT_DVI_ADPCM || f->wBitsPerSample != 4)
        return bytes;
    // A part block at the end is judged by as much of its header as it holds.
    for (DWORD at = 0; at < bytes; at += align) {
        for (DWORD c = 0; c < ch; ++c) {
            // MS ADPCM: each channel's predictor first; IMA: each channel's
            // 4-byte header, its step index at byte 2.
            const DWORD spot = f->wFormatTag == WAVE_FORMAT_ADPCM ? at + c : at + 4 * c + 2;
            if (spot >= bytes)
                break;
            if (f->wFormatTag == WAVE_FORMAT_ADPCM ? data[spot] >= coefficients : data[spot] > 88)
                return at;
        }
    }
    return bytes;
}

}  // namespace

DWORD SoundCodecSourceBytes(const WAVEFORMATEX* format)
{
    const DWORD least = 64u << 10, most = 4u << 20;
    const unsigned long long want = 4ull * format->nAvgBytesPerSec;
    DWORD bytes = want < least ? least : want > most ? most : DWORD(want);
    const DWORD block = format->nBlockAlign ? format->nBlockAlign : 1;
    if (bytes % block)
        bytes += block - bytes % block;
    return bytes;
}

DecodedSound SoundCodecDecode(const void* format, DWORD formatBytes, const BYTE* data, DWORD dataBytes)
{
    DecodedSound d = {};
    d.sourceBytes = dataBytes;
    d.failedCall = "";
    if (!format || formatBytes < sizeof(WAVEFORMATEX))
        return Fail(d, CodecResult::FormatRefused, "", 0);
    // A copy of our own, aligned and exactly as long as it says it is.
    WAVEFORMATEX head;
    memcpy(&head, format, sizeof head);
    d.formatTag = head.wFormatTag;
    if (head.cbSize > formatBytes - sizeof head)
        return Fail(d, CodecResult::FormatRefused, "", 0);
    std::vector<BYTE> record(sizeof head + head.cbSize);
    memcpy(record.data(), format, record.size());
    auto* source = reinterpret_cast<WAVEFORMATEX*>(record.data());

    ACMFORMATTAGDETAILSA tag = {};
    tag.cbStruct = sizeof tag;
    tag.dwFormatTag = head.wFormatTag;
    MMRESULT r = acmFormatTagDetailsA(nullptr, &tag, ACM_FORMATTAGDETAILSF_FORMATTAG);
    if (r != MMSYSERR_NOERROR)
        return Fail(d, CodecResult::NoCodec, "acmFormatTagDetails", r);
    d.formatTagName = Text(tag.szFormatTag, sizeof tag.szFormatTag);

    if (head.nChannels == 0 || head.nChannels > MAX_CHANNELS || head.nSamplesPerSec == 0 ||
        head.nSamplesPerSec > MAX_RATE || head.nBlockAlign == 0 || !RecordAddsUp(source))
        return Fail(d, CodecResult::FormatRefused, "", 0);

    WAVEFORMATEX pcm = {};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    pcm.wBitsPerSample = 16;
    r = acmFormatSuggest(nullptr, source, &pcm, sizeof pcm,
                         ACM_FORMATSUGGESTF_WFORMATTAG | ACM_FORMATSUGGESTF_WBITSPERSAMPLE);
    if (r != MMSYSERR_NOERROR)
        return Fail(d, CodecResult::FormatRefused, "acmFormatSuggest", r);
    if (pcm.wFormatTag != WAVE_FORMAT_PCM || pcm.wBitsPerSample != 16 || pcm.nChannels == 0 ||
        pcm.nChannels > MAX_CHANNELS || pcm.nSamplesPerSec == 0 || pcm.nSamplesPerSec > MAX_RATE ||
        pcm.nBlockAlign != pcm.nChannels * 2)
        return Fail(d, CodecResult::FormatRefused, "acmFormatSuggest", ACMERR_NOTPOSSIBLE);
    pcm.cbSize = 0;

    HACMSTREAM stream = nullptr;
    r = acmStreamOpen(&stream, nullptr, source, &pcm, nullptr, 0, 0, ACM_STREAMOPENF_NONREALTIME);
    if (r != MMSYSERR_NOERROR)
        return Fail(d, CodecResult::FormatRefused, "acmStreamOpen", r);
    HACMDRIVERID driver = nullptr;
    ACMDRIVERDETAILSA details = {};
    details.cbStruct = sizeof details;
    if (acmDriverID(reinterpret_cast<HACMOBJ>(stream), &driver, 0) == MMSYSERR_NOERROR &&
        acmDriverDetailsA(driver, &details, 0) == MMSYSERR_NOERROR)
        d.codecName = Text(details.szLongName, sizeof details.szLongName);

    unsigned long long cap = 1ull * SOUND_CODEC_SECONDS * pcm.nSamplesPerSec * pcm.nBlockAlign;
    if (cap > MAX_PCM_BYTES)
        cap = MAX_PCM_BYTES;
    const DWORD block = head.nBlockAlign;
    const DWORD pieceBytes = block >= PIECE_BYTES ? block : PIECE_BYTES / block * block;
    const DWORD sound = BytesBeforeBadBlock(source, data, dataBytes);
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
        if (!ConvertPiece(stream, piece, flags, d.pcm, used, made, d)) {
            // A part block at the end is no damage: encoders write them.
            failed = !(last && take < block);
            break;
        }
        at += used;
        if (used == 0 && made == 0)
            break;
    }
    acmStreamClose(stream, 0);
    d.sourceBytesUsed = at;
    if (d.pcm.size() > cap)
        d.pcm.resize(size_t(cap));
    d.pcm.resize(d.pcm.size() / pcm.nBlockAlign * pcm.nBlockAlign);
    if (d.pcm.empty())
        return Fail(d, CodecResult::Damaged, d.failedCall, d.failure);
    // Stopping short of the end by a whole block, with room for more
    // samples, is the codec giving up on the data.
    const bool short_ = d.pcm.size() < cap && dataBytes - at >= block;
    d.result = failed || short_ || badBlock ? CodecResult::DecodedPart : CodecResult::Decoded;
    if (d.result == CodecResult::Decoded) {
        d.failedCall = "";
        d.failure = 0;
    }
    d.pcmFormat = pcm;
    return d;
}
