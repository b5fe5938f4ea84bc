// check-sound's work: what the gauge will do with a sound file. The file goes
// through the module's own wave reader and the sound cue's own checks and
// request, so that what is found here is what the gauge does; what Windows'
// DirectSound refuses in the buffer request is added, since the user's PC
// refuses it even where Wine plays.
#include "setup/work/sounds/sound_check.h"

#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/sound_format.h"
#include "sound/cue_rules.h"
#include "sound/wave_file.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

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
    c.data.resize(c.bufferBytes);
    DWORD got = 0;
    const DWORD read = ReadWaveData(w.file, c.bufferBytes, c.data.data(), &w.dataChunk, &got);
    c.soundBytes = got;
    c.data.resize(got);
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
    const FormatFate fate = JudgeFormat(reinterpret_cast<const BYTE*>(w.format));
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
    const SoundFileKind kind = c.samples.kind;
    if (kind == SoundFileKind::Mp3) {
        c.reason = SoundReason::Mp3File;
        MeasureConversion(c);
    } else if (kind != SoundFileKind::Unknown && kind != SoundFileKind::Wave) {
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
