// check-sound's work: what the gauge will do with a sound file. The file goes
// through the module's own wave reader and the sound cue's own checks and
// request, so that what is found here is what the gauge does; what Windows'
// DirectSound refuses in the buffer request is added, since the user's PC
// refuses it even where Wine plays.
#include "setup/work/sounds/sound_check.h"

#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/numbers.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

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

// The check of a file the wave reader refused with code; riffWave: the
// file starts as a RIFF WAVE file, which names why.
SoundCheck SoundOpenRefusal(const std::string& path, DWORD code, bool riffWave)
{
    SoundCheck c;
    c.file = path;
    c.error = code;
    if (code == WAVE_ERR_CANNOT_OPEN)
        c.reason = GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES ? SoundReason::NoSuchFile
                                                                               : SoundReason::CannotOpen;
    else if (!riffWave)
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

// The reason for a request Windows' DirectSound refuses; Sound when it
// takes it.
SoundReason WindowsRefusal(BufferRefusal refusal)
{
    switch (refusal) {
    case BufferRefusal::None: break;
    case BufferRefusal::ChannelsOrBits: return SoundReason::BadChannelsOrBits;
    case BufferRefusal::BlockAlign: return SoundReason::BadBlockAlign;
    case BufferRefusal::ByteRate: return SoundReason::BadByteRate;
    case BufferRefusal::BufferSize: return SoundReason::BadBufferSize;
    case BufferRefusal::SampleSize: return SoundReason::WindowsSampleSize;
    case BufferRefusal::Channels: return SoundReason::WindowsChannels;
    }
    return SoundReason::Sound;
}

// What is advised of a sound the gauge does not play as it is: make-sound
// when it makes one of it (a compressed kind's codec may still refuse: its
// measuring says), else what the conversion's refusal advises.
Advice ConvertAdvice(const FormatFate& fate)
{
    if (fate.Converts())
        return Advice::ConvertSound;
    const Advice advice = SoundRefusalAdvice(fate.convert);
    return advice != Advice::None ? advice : Advice::ExportPcm16;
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
    const FormatFate fate = JudgeFormat(c.format.data());
    // The module's own check, which also finds the data: the record's
    // judgement follows the same rule.
    switch (CueCheckFile(&w)) {
    case CUE_FILE_NOT_PCM:
        c.reason = SoundReason::NotPlainPcm;
        c.advice = ConvertAdvice(fate);
        return;
    case CUE_FILE_BAD_RATE:
        c.reason = SoundReason::RateOutOfRange;
        c.advice = Advice::Resample;
        return;
    case CUE_FILE_WIDE_BITS:
        c.reason = SoundReason::SamplesTooWide;
        c.advice = ConvertAdvice(fate);
        return;
    case CUE_FILE_NO_DATA:
        c.reason = SoundReason::NoDataChunk;
        return;
    case CUE_FILE_PLAYS:
        break;
    }

    c.bufferBytes = fate.bufferBytes;
    const SoundReason refusal = WindowsRefusal(fate.buffer);
    const bool refused = refusal != SoundReason::Sound;
    // The rest of a refused request is worked out all the same wherever a
    // DirectSound might make that buffer (Wine's takes more than Windows'),
    // so that the bytes it would hold are known; the verdict is the refusal.
    // (Not for refused requests of many megabytes: none is made anywhere.)
    if (DirectSoundBufferSizeTaken(c.bufferBytes) && !(refused && c.bufferBytes > (16u << 20)))
        ReadIntoBuffer(w, c);
    if (refused) {
        c.reason = refusal;
        c.audible = false;
        if (refusal == SoundReason::WindowsSampleSize || refusal == SoundReason::WindowsChannels)
            c.advice = ConvertAdvice(fate);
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
// the conversion's own shaping with nothing changed: whether it decodes,
// and the level and start of its first 0.7 s as they are.
void MeasureConversion(SoundCheck& c)
{
    const SoundSamples& s = c.samples;
    if (s.source != SoundSource::Pcm) {
        c.codecFormatName = s.decoded.formatTagName;
        switch (s.refusal) {
        case ConvertRefusal::NoCodec: c.codec = SoundCodecNeed::NoCodec; break;
        case ConvertRefusal::CodecRefused: c.codec = SoundCodecNeed::Refused; break;
        case ConvertRefusal::Damaged: c.codec = SoundCodecNeed::Damaged; break;
        default: c.codec = SoundCodecNeed::Decodes; break;
        }
    }
    const ShapedSound made = s.refusal == ConvertRefusal::None ? ShapeSamples(s, {100, true}) : ShapedSound();
    const ConvertRefusal refusal = s.refusal != ConvertRefusal::None ? s.refusal : made.refusal;
    if (refusal != ConvertRefusal::None) {
        c.advice = SoundRefusalAdvice(refusal);
        return;
    }
    c.advice = Advice::ConvertSound;
    c.measured = true;
    c.measuredConverted = true;
    c.measuredRate = s.rate;
    c.level = made.level;
    c.start = made.start;
}

// A file that is not RIFF WAVE: an .mp3, or a kind told by its magic.
void CheckOtherKind(Mp3File read, SoundCheck& c)
{
    c.samples = DecodeMp3Samples(std::move(read));
    const Mp3File& m = c.samples.mp3;
    c.kind = c.samples.kind;
    c.mp3 = m;
    if (c.kind == SoundFileKind::Mp3) {
        c.reason = SoundReason::Mp3File;
        const auto* record = reinterpret_cast<const BYTE*>(&m.format);
        if (m.problem == Mp3Problem::None)
            c.format.assign(record, record + sizeof m.format);
        MeasureConversion(c);
    } else if (c.kind != SoundFileKind::Unknown && c.kind != SoundFileKind::Wave) {
        c.reason = SoundReason::OtherKind;
        c.advice = Advice::ExportPcmToConvert;
    }
}

}  // namespace

SoundFate SoundCheck::Fate() const
{
    switch (reason) {
    case SoundReason::NoSuchFile:
    case SoundReason::CannotOpen: return SoundFate::CannotOpen;
    case SoundReason::NotRiffWave:
    case SoundReason::Mp3File:
    case SoundReason::OtherKind:
    case SoundReason::NoFormatChunk:
    case SoundReason::FormatDamaged:
    case SoundReason::EndsInFormat:
    case SoundReason::NoMemory:
    case SoundReason::OpenError:
    case SoundReason::NotPlainPcm:
    case SoundReason::RateOutOfRange:
    case SoundReason::SamplesTooWide:
    case SoundReason::NoDataChunk: return SoundFate::NoBuffer;
    case SoundReason::BadChannelsOrBits:
    case SoundReason::BadBlockAlign:
    case SoundReason::BadByteRate:
    case SoundReason::BadBufferSize:
    case SoundReason::WindowsSampleSize:
    case SoundReason::WindowsChannels: return SoundFate::Refused;
    case SoundReason::DataCut:
    case SoundReason::DataUnreadable:
    case SoundReason::DataEmpty:
    case SoundReason::AllSilence:
    case SoundReason::Sound: break;
    }
    return SoundFate::Plays;
}

SoundCheck CheckSound(const std::string& path)
{
    SoundCheck c;
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(path.c_str(), &w.file, &w.format, &w.riffChunk);
    if (opened != 0) {
        // The file by its first bytes, read once: whether it starts as a
        // RIFF WAVE file names the reader's refusal, and an .mp3 is read.
        Mp3File read = {};
        read.kind = SoundFileKind::Unknown;
        read.problem = Mp3Problem::CannotRead;
        if (opened != WAVE_ERR_CANNOT_OPEN)
            read = Mp3ReadFile(path.c_str());
        const bool riffWave =
            read.problem != Mp3Problem::CannotRead && read.tagBytes == 0 && read.kind == SoundFileKind::Wave;
        c = SoundOpenRefusal(path, opened, riffWave);
        if (c.reason == SoundReason::NotRiffWave)
            CheckOtherKind(std::move(read), c);
        c.notes = SoundNotes(c, c.level);
        return c;
    }
    c.file = path;
    CheckOpenFile(w, c);
    c.samples = ReadWaveSamples(w);
    CloseWaveFile(&w.file, &w.format);
    if (c.reason == SoundReason::Sound)
        MeasureBuffer(c);
    else if (c.advice == Advice::ConvertSound)
        MeasureConversion(c);
    c.notes = SoundNotes(c, c.level);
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
    if (c.Fate() == SoundFate::CannotOpen)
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
    const std::string buffer = DecimalWords(c.bufferBytes / perSecond, 1) + " s";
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
        return Printf("%s of silence: the data chunk announces %lu bytes, the file holds %lu", buffer.c_str(),
                      U(c.announcedBytes), U(c.heldBytes));
    case SoundReason::DataUnreadable:
        return Printf("%s of silence: the data cannot be read (error %lu)", buffer.c_str(), U(c.error));
    case SoundReason::DataEmpty: return Printf("%s of silence: the data chunk is empty", buffer.c_str());
    case SoundReason::AllSilence:
        return Printf("%s of silence: every sample it plays is silence", buffer.c_str());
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

Finding SoundCheckFinding(const SoundCheck& check)
{
    return {check.audible ? FindingKind::Done : FindingKind::Problem, check.file, 0, SoundVerdictWords(check),
            check.advice};
}

std::vector<SoundNote> SoundNotes(const SoundCheck& c, const SoundLevel& level)
{
    // What is said after the verdict, once the sound was measured: its
    // level (nothing at all for silence), then a late start.
    std::vector<SoundNote> notes;
    if (!c.measured || level.loudness == SoundLoudness::Silent)
        return notes;
    switch (level.loudness) {
    case SoundLoudness::Silent: break;
    case SoundLoudness::Normal: notes.push_back({SoundNoteKind::Peak, FindingKind::Done, Advice::None}); break;
    case SoundLoudness::Clipped: notes.push_back({SoundNoteKind::Clipped, FindingKind::Warning, Advice::None}); break;
    case SoundLoudness::VeryQuiet:
        notes.push_back({SoundNoteKind::VeryQuiet, FindingKind::Warning, Advice::ChangeVolume});
        break;
    }
    if (c.start.late)
        notes.push_back({SoundNoteKind::LateStart, FindingKind::Warning, Advice::CutStart});
    return notes;
}

std::string SoundNoteWords(const SoundCheck& c, const SoundNote& note, NoteForm form,
                           const SoundLevelAtVolume* atVolume)
{
    const SoundLevel& level = atVolume ? atVolume->level : c.level;
    // Two decimals would claim more than a peak says; -0.0 reads as a typo.
    const double db = std::fabs(level.dbfs) < 0.05 ? 0.0 : level.dbfs;
    const std::string part = atVolume              ? atVolume->volume + " it peaks at "
                             : c.measuredConverted ? "once converted, it peaks at "
                                                   : "the part the gauge plays peaks at ";
    const std::string peak = part + DecimalWords(db, 1) + " dBFS";
    // Converted as it is, the silence is the file's (or an MP3 encoder's
    // delay): the gauge would play a copy that late.
    const std::string silence = SoundSpan(c.start.silentFrames, c.measuredRate) + " of silence";
    std::string words;
    switch (note.kind) {
    case SoundNoteKind::Peak: words = peak; break;
    case SoundNoteKind::Clipped:
        words = Printf("clipped: %s, with %lu samples in runs at full scale", peak.c_str(),
                       U(DWORD(level.clippedSamples)));
        break;
    case SoundNoteKind::VeryQuiet: words = "very quiet: " + peak + ", lost under the simulator's own sound"; break;
    case SoundNoteKind::LateStart:
        words = c.measuredConverted ? "once converted, it starts after " + silence
                                    : "starts after " + silence + ": the gauge plays it that late";
        break;
    }
    if (form == NoteForm::Sentence)
        words[0] = char(toupper(static_cast<unsigned char>(words[0])));
    return words;
}
