// check-sound's work: what the gauge will do with a sound file. The file goes
// through the module's own wave reader and the sound cue's own checks and
// request, so that what is found here is what the gauge does; what Windows'
// DirectSound refuses in the buffer request is added, since the user's PC
// refuses it even where Wine plays.
#include "setup/work/sounds/sound_check.h"

#include "setup/work/sounds/sound_convert.h"
#include "setup/work/sounds/sound_format.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// DirectSound's limits for a buffer's size (DSBSIZE_MIN, DSBSIZE_MAX).
constexpr DWORD BUFFER_MIN = 4;
constexpr DWORD BUFFER_MAX = 0x0FFFFFFF;

std::string Printf(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* pattern, ...)
{
    char text[512];
    va_list args;
    va_start(args, pattern);
    vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

unsigned long U(DWORD n)
{
    return static_cast<unsigned long>(n);
}

// Whether the file starts as a RIFF WAVE file: names why an open failed.
bool StartsAsRiffWave(const std::string& path)
{
    HMMIO file = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_READ);
    if (!file)
        return false;
    BYTE head[12];
    const bool riff = mmioRead(file, reinterpret_cast<HPSTR>(head), sizeof head) == LONG(sizeof head) &&
                      memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "WAVE", 4) == 0;
    mmioClose(file, 0);
    return riff;
}

}  // namespace

SoundCheck SoundOpenRefusal(const std::string& path, DWORD code)
{
    SoundCheck c;
    c.fate = code == WAVE_ERR_CANNOT_OPEN ? SoundFate::CannotOpen : SoundFate::NoBuffer;
    c.error = code;
    if (code == WAVE_ERR_CANNOT_OPEN)
        c.reason = GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? SoundReason::NoSuchFile
                                                                               : SoundReason::CannotOpen;
    else if (!StartsAsRiffWave(path))
        c.reason = SoundReason::NotRiffWave;
    else if (code == MMIOERR_CHUNKNOTFOUND)
        c.reason = SoundReason::NoFormatChunk;
    else if (code == WAVE_ERR_NOT_WAVE)
        c.reason = SoundReason::FormatDamaged;
    else if (code == WAVE_ERR_CANNOT_READ)
        c.reason = SoundReason::EndsInFormat;
    else if (code == WAVE_ERR_NO_MEMORY)
        c.reason = SoundReason::NoMemory;
    else
        c.reason = SoundReason::OpenError;
    return c;
}

namespace {

// What Windows' DirectSound refuses in the request the gauge makes, where
// Wine's may take it; Sound when it takes it.
SoundReason WindowsRefusal(const WAVEFORMATEX* f, DWORD bufferBytes)
{
    const DWORD align = DWORD(f->nChannels) * f->wBitsPerSample / 8;
    if (f->nChannels == 0 || f->wBitsPerSample == 0)
        return SoundReason::BadChannelsOrBits;
    if (f->nBlockAlign != align)
        return SoundReason::BadBlockAlign;
    if (f->nAvgBytesPerSec != f->nSamplesPerSec * align)
        return SoundReason::BadByteRate;
    if (bufferBytes < BUFFER_MIN || bufferBytes > BUFFER_MAX)
        return SoundReason::BadBufferSize;
    if (f->wBitsPerSample != 8 && f->wBitsPerSample != 16)
        return SoundReason::WindowsSampleSize;
    // Above two channels Windows wants the extensible form; Wine 8 mixes
    // plain PCM of any channel count, Wine 10 refuses it as Windows does.
    if (f->nChannels > 2)
        return SoundReason::WindowsChannels;
    return SoundReason::Sound;
}

// The cue's fill of a buffer it was given: up to bufferBytes data bytes,
// then silence.
void ReadIntoBuffer(WaveFile& w, SoundCheck& c)
{
    c.announcedBytes = w.dataChunk.cksize;
    const DWORD dataOffset = w.dataChunk.dwDataOffset;
    c.data.resize(c.bufferBytes);
    DWORD got = 0;
    const DWORD read = ReadWaveData(w.file, c.bufferBytes, c.data.data(), &w.dataChunk, &got);
    c.soundBytes = got;
    c.data.resize(got);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    c.heldBytes = end > LONG(dataOffset) && DWORD(end) - dataOffset < c.announcedBytes ? DWORD(end) - dataOffset
                                                                                       : c.announcedBytes;
    c.error = read;
    if (read != 0)
        c.reason = read == WAVE_ERR_CORRUPT ? SoundReason::DataCut : SoundReason::DataUnreadable;
    else if (got == 0)
        c.reason = SoundReason::DataEmpty;
    else if (SoundAllSilence(c.data, w.format))
        c.reason = SoundReason::AllSilence;
    else
        c.reason = SoundReason::Sound;
    c.audible = c.reason == SoundReason::Sound;
}

// The sound cue's load from the format check on, with the file open.
void CheckOpenFile(WaveFile& w, SoundCheck& c)
{
    const WAVEFORMATEX* f = w.format;
    const auto* record = reinterpret_cast<const BYTE*>(f);
    c.format.assign(record, record + sizeof(WAVEFORMATEX) + f->cbSize);
    c.fate = SoundFate::NoBuffer;
    switch (CueCheckFile(&w)) {
    case CUE_FILE_NOT_PCM:
        c.reason = SoundReason::NotPlainPcm;
        c.advice = SoundConvertible(f) ? Advice::ConvertSound : Advice::ExportPcm16;
        return;
    case CUE_FILE_BAD_RATE:
        c.reason = SoundReason::RateOutOfRange;
        c.advice = Advice::Resample;
        return;
    case CUE_FILE_WIDE_BITS:
        c.reason = SoundReason::SamplesTooWide;
        c.advice = Advice::ExportPcm16;
        return;
    case CUE_FILE_NO_DATA:
        c.reason = SoundReason::NoDataChunk;
        return;
    case CUE_FILE_PLAYS:
        break;
    }

    c.bufferBytes = CueBufferBytes(f);
    const SoundReason refusal = WindowsRefusal(f, c.bufferBytes);
    const bool refused = refusal != SoundReason::Sound;
    c.fate = refused ? SoundFate::Refused : SoundFate::Plays;
    // The rest of a refused request is worked out all the same wherever a
    // DirectSound might make that buffer (Wine's takes more than Windows'),
    // so that the bytes it would hold are known; the verdict is the refusal.
    // (Not for refused requests of many megabytes: none is made anywhere.)
    if (c.bufferBytes >= BUFFER_MIN && c.bufferBytes <= BUFFER_MAX && !(refused && c.bufferBytes > (16u << 20)))
        ReadIntoBuffer(w, c);
    if (refused) {
        c.reason = refusal;
        c.audible = false;
        if (refusal == SoundReason::WindowsSampleSize || refusal == SoundReason::WindowsChannels)
            c.advice = Advice::ConvertSound;
    }
}

}  // namespace

namespace {

// The level and start of the buffer's sound bytes: 8- or 16-bit PCM of one
// or two channels, the only buffers Windows plays; 8-bit samples are
// measured as make-sound makes them 16-bit, but for 255: it is full scale
// as 0 is, and 32512 would never count as clipped.
void MeasureBuffer(SoundCheck& c)
{
    const WAVEFORMATEX* f = c.Format();
    std::vector<int16_t> samples;
    if (f->wBitsPerSample == 8) {
        for (BYTE b : c.data)
            samples.push_back(int16_t(b == 255 ? 32767 : (int(b) - 128) * 256));
    } else {
        samples.resize(c.data.size() / 2);
        memcpy(samples.data(), c.data.data(), samples.size() * 2);
    }
    c.measured = true;
    c.measuredRate = f->nSamplesPerSec;
    c.level = SoundMeasureLevel(samples, f->nChannels);
    c.start = SoundFindStart(samples, f->nChannels, f->nSamplesPerSec);
}

// What the PC's codec makes of a file the gauge does not play, through
// make-sound's own conversion with nothing changed: whether it decodes,
// and the level and start of its first 0.7 s as they are.
void MeasureConversion(const std::string& path, SoundCheck& c)
{
    const SoundConversion made = ConvertSound(path, {100, true});
    if (made.source != SoundSource::Pcm) {
        c.codecFormatName = made.decoded.formatTagName;
        switch (made.refusal) {
        case ConvertRefusal::NoCodec: c.codec = SoundCodecNeed::NoCodec; break;
        case ConvertRefusal::CodecRefused: c.codec = SoundCodecNeed::Refused; break;
        case ConvertRefusal::Damaged: c.codec = SoundCodecNeed::Damaged; break;
        default: c.codec = SoundCodecNeed::Decodes; break;
        }
    }
    if (!made.Made()) {
        c.advice = ConvertRefusalFinding(path, made).advice;
        return;
    }
    c.advice = Advice::ConvertSound;
    c.measured = true;
    c.measuredConverted = true;
    c.measuredRate = made.rate;
    c.level = made.level;
    c.start = made.start;
}

// A file that is not RIFF WAVE: an .mp3, or a kind told by its magic.
void CheckOtherKind(const std::string& path, SoundCheck& c)
{
    Mp3File m = Mp3ReadFile(path.c_str());
    m.audio.clear();
    c.kind = m.kind;
    c.mp3 = m;
    if (m.kind == SoundFileKind::Mp3) {
        c.reason = SoundReason::Mp3File;
        const auto* record = reinterpret_cast<const BYTE*>(&m.format);
        if (m.problem == Mp3Problem::None)
            c.format.assign(record, record + sizeof m.format);
        MeasureConversion(path, c);
    } else if (m.kind != SoundFileKind::Unknown && m.kind != SoundFileKind::Wave) {
        c.reason = SoundReason::OtherKind;
        c.advice = Advice::ExportPcmToConvert;
    }
}

}  // namespace

SoundCheck SoundCheckFile(const std::string& path)
{
    SoundCheck c;
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(path.c_str(), &w.file, &w.format, &w.riffChunk);
    if (opened != 0) {
        c = SoundOpenRefusal(path, opened);
        if (c.reason == SoundReason::NotRiffWave)
            CheckOtherKind(path, c);
        return c;
    }
    CheckOpenFile(w, c);
    CloseWaveFile(&w.file, &w.format);
    if (c.reason == SoundReason::Sound)
        MeasureBuffer(c);
    else if (c.advice == Advice::ConvertSound || (c.reason == SoundReason::NotPlainPcm && SoundCompressed(c.Format())))
        MeasureConversion(path, c);
    return c;
}

std::string SoundUnreadWords(const SoundCheck& c)
{
    switch (c.reason) {
    case SoundReason::NoSuchFile: return "cannot open: no such file";
    case SoundReason::CannotOpen: return "cannot open";
    case SoundReason::NotRiffWave: return "not a RIFF WAVE file";
    case SoundReason::NoFormatChunk: return "no format chunk";
    case SoundReason::FormatDamaged: return "the format chunk is damaged (too short, or its extra bytes missing)";
    case SoundReason::EndsInFormat: return "the file ends inside its format chunk";
    case SoundReason::NoMemory: return "not enough memory to read the format";
    case SoundReason::OpenError: return Printf("the file cannot be read (error %lu)", U(c.error));
    default: return "";
    }
}

namespace {

// What the PC's codec makes of a compressed file, after the verdict.
std::string CodecWords(const SoundCheck& c)
{
    switch (c.codec) {
    case SoundCodecNeed::None:
    case SoundCodecNeed::Decodes: break;
    case SoundCodecNeed::NoCodec: return ", and this PC has no codec to decode it";
    case SoundCodecNeed::Refused: return ", and this PC's codec refuses its format record (damaged, or a rate or "
                                         "channel count the codec does not take)";
    case SoundCodecNeed::Damaged: return ", and nothing of its data decodes: the file is damaged";
    }
    return "";
}

}  // namespace

std::string SoundVerdictWords(const SoundCheck& c)
{
    if (c.fate == SoundFate::CannotOpen)
        return SoundUnreadWords(c);
    if (c.reason == SoundReason::Mp3File) {
        if (c.format.empty())
            return std::string("silent: an MP3 file ") +
                   (c.mp3.problem == Mp3Problem::TagPastEnd ? "whose ID3 tag runs past its end"
                                                            : "without MPEG Layer III audio") +
                   "; the gauge plays plain PCM WAV files only";
        return "silent: an MP3 file (" + SoundMp3Words(c.mp3) +
               "); the gauge plays plain PCM WAV files only" + CodecWords(c);
    }
    if (c.reason == SoundReason::OtherKind)
        return "silent: " + SoundKindName(c.kind) + "; the gauge plays plain PCM WAV files only";
    if (c.format.empty())
        return "silent: " + SoundUnreadWords(c);
    const WAVEFORMATEX* f = c.Format();
    const DWORD align = DWORD(f->nChannels) * f->wBitsPerSample / 8;
    const double perSecond = f->nAvgBytesPerSec;
    const double bufferSeconds = c.bufferBytes / perSecond;
    const std::string kind = SoundDescribePcm(f->wBitsPerSample, f->nChannels, f->nSamplesPerSec);
    std::string words;
    switch (c.reason) {
    case SoundReason::NotPlainPcm:
        return "silent: " + SoundFormatName(f) + "; the gauge plays plain PCM only (tag 1)" + CodecWords(c);
    case SoundReason::RateOutOfRange: return "silent: " + SoundRateWords(f->nSamplesPerSec);
    case SoundReason::SamplesTooWide:
        return Printf("silent: %u-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to %u bits)",
                      unsigned(f->wBitsPerSample), unsigned(CUE_MAX_BITS));
    case SoundReason::NoDataChunk: return "silent: no data chunk";
    case SoundReason::BadChannelsOrBits:
        return Printf("silent: DirectSound refuses a format of %u channels of %u bits", f->nChannels,
                      f->wBitsPerSample);
    case SoundReason::BadBlockAlign:
        return Printf("silent: DirectSound refuses the format: block align %u, not %lu (%u channels x %u bits / 8)",
                      f->nBlockAlign, U(align), f->nChannels, f->wBitsPerSample);
    case SoundReason::BadByteRate:
        return Printf("silent: DirectSound refuses the format: %lu bytes per second, not %lu (%lu Hz x %lu-byte "
                      "blocks)",
                      U(f->nAvgBytesPerSec), U(f->nSamplesPerSec * align), U(f->nSamplesPerSec), U(align));
    case SoundReason::BadBufferSize:
        return Printf("silent: DirectSound refuses a buffer of %lu bytes", U(c.bufferBytes));
    case SoundReason::WindowsSampleSize:
        return Printf("silent on Windows: its DirectSound takes plain PCM of 8 or 16 bits only, not %u (Wine's "
                      "plays it)",
                      f->wBitsPerSample);
    case SoundReason::WindowsChannels:
        return Printf("silent on Windows: its DirectSound takes plain PCM of one or two channels only, not %u "
                      "(Wine 8's plays it, Wine 10's does not)",
                      f->nChannels);
    case SoundReason::DataCut:
        return Printf("%.1f s of silence: the data chunk announces %lu bytes, the file holds %lu", bufferSeconds,
                      U(c.announcedBytes), U(c.heldBytes));
    case SoundReason::DataUnreadable:
        return Printf("%.1f s of silence: the data cannot be read (error %lu)", bufferSeconds, U(c.error));
    case SoundReason::DataEmpty: return Printf("%.1f s of silence: the data chunk is empty", bufferSeconds);
    case SoundReason::AllSilence:
        return Printf("%.1f s of silence: every sample it plays is silence", bufferSeconds);
    case SoundReason::Sound:
        if (c.heldBytes > c.soundBytes)
            words = "plays the first " + SoundSeconds(c.soundBytes / perSecond) + " of " +
                    SoundSeconds(c.heldBytes / perSecond) + " of " + kind + "; the rest is cut";
        else if (c.soundBytes < c.bufferBytes)
            words = "plays " + SoundSeconds(c.soundBytes / perSecond) + " of " + kind + ", then " +
                    SoundSeconds((c.bufferBytes - c.soundBytes) / perSecond) + " of silence";
        else
            words = "plays " + SoundSeconds(c.soundBytes / perSecond) + " of " + kind;
        if (c.heldBytes < c.announcedBytes)
            words += Printf(" (the data chunk announces %lu bytes, the file holds %lu)", U(c.announcedBytes),
                            U(c.heldBytes));
        return words;
    default: return "silent: " + SoundUnreadWords(c);
    }
}

std::string SoundRateWords(DWORD rate)
{
    return Printf("a sample rate of %lu Hz; the gauge plays %lu to %lu Hz only", U(rate), U(CUE_MIN_RATE),
                  U(CUE_MAX_RATE));
}

Finding SoundCheckFinding(const std::string& path, const SoundCheck& check)
{
    return {check.audible ? FindingKind::Done : FindingKind::Problem, path, 0, SoundVerdictWords(check), check.advice};
}

void SaySoundLevel(const std::string& path, const SoundCheck& c, Findings& said, const SoundLevelAtVolume* atVolume)
{
    const SoundLevel& level = atVolume ? atVolume->level : c.level;
    if (!c.measured || level.loudness == SoundLoudness::Silent)
        return;
    // Two decimals would claim more than a peak says; -0.0 reads as a typo.
    const double db = std::fabs(level.dbfs) < 0.05 ? 0.0 : level.dbfs;
    const std::string part = atVolume              ? atVolume->volume + " it peaks at "
                             : c.measuredConverted ? "once converted, it peaks at "
                                                   : "the part the gauge plays peaks at ";
    const std::string peak = part + Printf("%.1f dBFS", db);
    switch (level.loudness) {
    case SoundLoudness::Silent: break;
    case SoundLoudness::Normal: said.Done(path, peak); break;
    case SoundLoudness::Clipped:
        said.Warning(path, Printf("clipped: %s, with %lu samples in runs at full scale", peak.c_str(),
                                  U(DWORD(level.clippedSamples))));
        break;
    case SoundLoudness::VeryQuiet:
        said.Add(FindingKind::Warning, path, 0, "very quiet: " + peak + ", lost under the simulator's own sound",
                 Advice::ChangeVolume);
        break;
    }
    // Converted as it is, the silence is the file's (or an MP3 encoder's
    // delay): the gauge would play a copy that late.
    const std::string silence = SoundSpan(c.start.silentFrames, c.measuredRate) + " of silence";
    if (c.start.late)
        said.Add(FindingKind::Warning, path, 0,
                 c.measuredConverted ? "once converted, it starts after " + silence
                                     : "starts after " + silence + ": the gauge plays it that late",
                 Advice::CutStart);
}
