// check-sound: says what the gauge will do with a sound file. The file goes
// through the module's own wave reader and the sound cue's own checks and
// request, so that what is said here is what the gauge does; what Windows'
// DirectSound refuses in the buffer request is added, since the user's PC
// refuses it even where Wine plays.
#include "setup/work/sound_check.h"
#include "setup/work/sound_format.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"

#include <cstdarg>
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

std::string SoundOpenFailure(const std::string& path, DWORD code)
{
    if (code == WAVE_ERR_CANNOT_OPEN)
        return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? "cannot open: no such file"
                                                                           : "cannot open";
    if (!StartsAsRiffWave(path))
        return "silent: not a RIFF WAVE file";
    switch (code) {
    case MMIOERR_CHUNKNOTFOUND: return "silent: no format chunk";
    case WAVE_ERR_NOT_WAVE: return "silent: the format chunk is damaged (too short, or its extra bytes missing)";
    case WAVE_ERR_CANNOT_READ: return "silent: the file ends inside its format chunk";
    case WAVE_ERR_NO_MEMORY: return "silent: not enough memory to read the format";
    default: return Printf("silent: the file cannot be read (error %lu)", static_cast<unsigned long>(code));
    }
}

namespace {

std::string NotPlainPcm(const WAVEFORMATEX* format)
{
    std::string line = "silent: " + SoundFormatName(format) + "; the gauge plays plain PCM only (tag 1); ";
    return line + (SoundConvertible(format) ? "make one with make-sound"
                                            : "export it as 16-bit PCM WAV from your sound editor");
}

// What Windows' DirectSound refuses in the request the gauge makes, where
// Wine's may take it; empty when it takes it. sizeOnly: refused for its
// sample size alone.
std::string WindowsRefusal(const WAVEFORMATEX* f, DWORD bufferBytes, bool& sizeOnly)
{
    sizeOnly = false;
    const DWORD align = DWORD(f->nChannels) * f->wBitsPerSample / 8;
    if (f->nChannels == 0 || f->wBitsPerSample == 0)
        return Printf("silent: DirectSound refuses a format of %u channels of %u bits", f->nChannels,
                      f->wBitsPerSample);
    if (f->nBlockAlign != align)
        return Printf("silent: DirectSound refuses the format: block align %u, not %lu (%u channels x %u bits / 8)",
                      f->nBlockAlign, static_cast<unsigned long>(align), f->nChannels, f->wBitsPerSample);
    if (f->nAvgBytesPerSec != f->nSamplesPerSec * align)
        return Printf("silent: DirectSound refuses the format: %lu bytes per second, not %lu (%lu Hz x %lu-byte "
                      "blocks)",
                      static_cast<unsigned long>(f->nAvgBytesPerSec),
                      static_cast<unsigned long>(f->nSamplesPerSec * align),
                      static_cast<unsigned long>(f->nSamplesPerSec), static_cast<unsigned long>(align));
    if (bufferBytes < BUFFER_MIN || bufferBytes > BUFFER_MAX)
        return Printf("silent: DirectSound refuses a buffer of %lu bytes", static_cast<unsigned long>(bufferBytes));
    sizeOnly = f->wBitsPerSample != 8 && f->wBitsPerSample != 16;
    if (sizeOnly)
        return Printf("silent on Windows: its DirectSound takes plain PCM of 8 or 16 bits only, not %u (Wine's "
                      "plays it); make one with make-sound",
                      f->wBitsPerSample);
    // Above two channels Windows wants the extensible form; Wine 8 mixes
    // plain PCM of any channel count, Wine 10 refuses it as Windows does.
    if (f->nChannels > 2)
        return Printf("silent on Windows: its DirectSound takes plain PCM of one or two channels only, not %u "
                      "(Wine 8's plays it, Wine 10's does not); make one with make-sound",
                      f->nChannels);
    return {};
}

bool AllSilence(const std::vector<BYTE>& data, BYTE silence)
{
    for (BYTE b : data)
        if (b != silence)
            return false;
    return true;
}

void ReadIntoBuffer(WaveFile& w, SoundCheck& c);

// The sound cue's load from the format check on, with the file open.
void CheckOpenFile(WaveFile& w, SoundCheck& c)
{
    const WAVEFORMATEX* f = w.format;
    c.fate = SoundFate::NoBuffer;
    switch (CueCheckFile(&w)) {
    case CUE_FILE_NOT_PCM:
        c.verdict = NotPlainPcm(f);
        return;
    case CUE_FILE_BAD_RATE:
        c.verdict = Printf("silent: a sample rate of %lu Hz; the gauge plays %lu to %lu Hz only; resample it "
                           "(22050 or 44100 Hz)",
                           static_cast<unsigned long>(f->nSamplesPerSec), static_cast<unsigned long>(CUE_MIN_RATE),
                           static_cast<unsigned long>(CUE_MAX_RATE));
        return;
    case CUE_FILE_WIDE_BITS:
        c.verdict = Printf("silent: %u-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to %u bits); "
                           "export it as 16-bit PCM WAV from your sound editor",
                           unsigned(f->wBitsPerSample), unsigned(CUE_MAX_BITS));
        return;
    case CUE_FILE_NO_DATA:
        c.verdict = "silent: no data chunk";
        return;
    case CUE_FILE_PLAYS:
        break;
    }

    c.bufferBytes = CueBufferBytes(f);
    bool sizeOnly = false;
    const std::string refusal = WindowsRefusal(f, c.bufferBytes, sizeOnly);
    c.fate = refusal.empty() ? SoundFate::Plays : SoundFate::Refused;
    // The rest of a refused request is worked out all the same wherever a
    // DirectSound might make that buffer (Wine's takes more than Windows'),
    // so that the bytes it would hold are known; the verdict is the refusal.
    // (Not for refused requests of many megabytes: none is made anywhere.)
    if (c.bufferBytes < BUFFER_MIN || c.bufferBytes > BUFFER_MAX || (!refusal.empty() && c.bufferBytes > (16u << 20))) {
        c.verdict = refusal;
        return;
    }
    ReadIntoBuffer(w, c);
    if (!refusal.empty()) {
        c.verdict = refusal;
        c.audible = false;
    }
}

// The cue's fill of a buffer it was given: up to bufferBytes data bytes,
// then silence.
void ReadIntoBuffer(WaveFile& w, SoundCheck& c)
{
    const WAVEFORMATEX* f = w.format;
    const DWORD announced = w.dataChunk.cksize;
    const DWORD dataOffset = w.dataChunk.dwDataOffset;
    c.data.resize(c.bufferBytes);
    DWORD got = 0;
    const DWORD read = ReadWaveData(w.file, c.bufferBytes, c.data.data(), &w.dataChunk, &got);
    c.soundBytes = got;
    c.data.resize(got);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    const DWORD held = end > LONG(dataOffset) && DWORD(end) - dataOffset < announced ? DWORD(end) - dataOffset
                                                                                      : announced;
    const double perSecond = f->nAvgBytesPerSec;
    const double bufferSeconds = c.bufferBytes / perSecond;
    if (read != 0) {
        c.verdict = read == WAVE_ERR_CORRUPT
                        ? Printf("%.1f s of silence: the data chunk announces %lu bytes, the file holds %lu",
                                 bufferSeconds, static_cast<unsigned long>(announced), static_cast<unsigned long>(held))
                        : Printf("%.1f s of silence: the data cannot be read (error %lu)", bufferSeconds,
                                 static_cast<unsigned long>(read));
        return;
    }
    if (got == 0) {
        c.verdict = Printf("%.1f s of silence: the data chunk is empty", bufferSeconds);
        return;
    }
    if (AllSilence(c.data, CueSilence(f))) {
        c.verdict = Printf("%.1f s of silence: every sample it plays is silence", bufferSeconds);
        return;
    }
    c.audible = true;
    const std::string kind = SoundDescribePcm(f->wBitsPerSample, f->nChannels, f->nSamplesPerSec);
    if (held > got)
        c.verdict = "plays the first " + SoundSeconds(got / perSecond) + " of " + SoundSeconds(held / perSecond) +
                    " of " + kind + "; the rest is cut";
    else if (got < c.bufferBytes)
        c.verdict = "plays " + SoundSeconds(got / perSecond) + " of " + kind + ", then " +
                    SoundSeconds((c.bufferBytes - got) / perSecond) + " of silence";
    else
        c.verdict = "plays " + SoundSeconds(got / perSecond) + " of " + kind;
    if (held < announced)
        c.verdict += Printf(" (the data chunk announces %lu bytes, the file holds %lu)",
                            static_cast<unsigned long>(announced), static_cast<unsigned long>(held));
}

}  // namespace

SoundCheck SoundCheckFile(const std::string& path)
{
    SoundCheck c;
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(path.c_str(), &w.file, &w.format, &w.riffChunk);
    if (opened != 0) {
        c.fate = opened == WAVE_ERR_CANNOT_OPEN ? SoundFate::CannotOpen : SoundFate::NoBuffer;
        c.verdict = SoundOpenFailure(path, opened);
        return c;
    }
    CheckOpenFile(w, c);
    CloseWaveFile(&w.file, &w.format);
    return c;
}

SoundVerdict CheckSoundVerdict(const std::string& path)
{
    const SoundCheck c = SoundCheckFile(path);
    return {c.audible, path + ": " + c.verdict};
}
