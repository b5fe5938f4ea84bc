// What check-sound and make-sound say of a sound: the check's verdict and
// notes, the conversion and its refusals, each from the table's words.
#include "setup/words/sound_words.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sounds/format_fate.h"
#include "setup/words/format_words.h"
#include "setup/words/message_text.h"
#include "sound/cue_rules.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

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

}  // namespace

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

Finding SoundCheckFinding(const SoundCheck& check)
{
    return {check.audible ? FindingKind::Done : FindingKind::Problem, check.file, 0, SoundVerdictWords(check),
            check.advice};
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
    const std::string peak = part + Printf("%.1f dBFS", db);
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

// Why OUT was not written, as make-sound says it.
std::string NotWrittenWords(const FileProblem& problem)
{
    switch (problem.refusal) {
    case FileRefusal::IsFolder: return "is a folder";
    case FileRefusal::ReadOnly: return "is read-only; nothing written";
    case FileRefusal::NoSuchFolder: return "no such folder";
    case FileRefusal::AdminOnly: return FileProblemWords(problem) + "; nothing written";
    default: break;
    }
    if (problem.step == FileStep::Scratch && problem.error == ERROR_ACCESS_DENIED)
        return "the folder cannot be written";
    return "cannot write it (disk full, or the file read-only or in use?)";
}

namespace {

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundConversion& c)
{
    return c.source == SoundSource::Mp3 ? std::string("MP3") : SoundFormatName(c.Format());
}

}  // namespace

namespace {

// "60 %", "123.4 %".
std::string Percent(double percent)
{
    char text[32];
    snprintf(text, sizeof text, "%g %%", std::floor(percent * 10) / 10);
    return text;
}

// Where IN's samples came from: "1-channel 24-bit PCM (format tag 1)",
// "1-channel Microsoft ADPCM (format tag 2) through this PC's codec (...)",
// "an MP3 file (MPEG-1 Layer III, ...) through this PC's codec (...)".
std::string SourceWords(const SoundConversion& c)
{
    const std::string codec = " through this PC's codec (" + c.decoded.codecName + ")";
    switch (c.source) {
    case SoundSource::Pcm: break;
    case SoundSource::Codec:
        return std::to_string(c.Format()->nChannels) + "-channel " + SoundFormatName(c.Format()) + codec;
    case SoundSource::Mp3: return "an MP3 file (" + SoundMp3Words(c.mp3) + ")" + codec;
    }
    return std::to_string(c.Format()->nChannels) + "-channel " + SoundFormatName(c.Format());
}

}  // namespace

std::string ConversionWords(const SoundConversion& c)
{
    const double outSeconds = double(c.outFrames) / c.rate;
    std::string words = SoundSeconds(outSeconds) + " of " + SoundDescribePcm(16, c.channels, c.rate) + " from " +
                        SourceWords(c);
    if (c.DecodedPart())
        words += ", the " + SoundSeconds(double(c.inFrames) / c.rate) + " before its damaged data";
    if (c.startCutFrames > 0)
        words += ", " + SoundSpan(c.startCutFrames, c.rate) + " of silence at the start cut";
    if (c.Cut()) {
        // Where IN is cut, in IN's own time.
        const std::string at = SoundSeconds(double(c.startCutFrames + c.outFrames) / c.rate);
        words += ", cut at " + at + (c.inFramesKnown ? " of " + SoundSeconds(double(c.inFrames) / c.rate) : "") +
                 " with a " + std::to_string(SOUND_FADE_MS) + " ms fade";
    }
    if (c.volume.fate == SoundVolumeFate::Scaled)
        words += ", at " + Percent(c.volume.percent) + " volume";
    else if (c.volume.fate == SoundVolumeFate::Limited)
        words += ", at " + Percent(c.volume.percent) + " volume, the loudest that does not clip (" +
                 Percent(c.options.volumePercent) + " would)";
    return words;
}

Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& c)
{
    const WAVEFORMATEX* f = c.Format();
    Finding finding = {FindingKind::Problem, in, 0, "", SoundRefusalAdvice(c.refusal)};
    switch (c.refusal) {
    case ConvertRefusal::None: break;
    case ConvertRefusal::Unread: finding.text = SoundUnreadWords(c.unread); break;
    case ConvertRefusal::FormatDoesNotAddUp:
        finding.text = "its format does not add up: block align " + std::to_string(f->nBlockAlign) + " for " +
                       std::to_string(f->nChannels) + " channels of " +
                       std::to_string(SoundSampleLayout(f).bits) + " bits";
        break;
    case ConvertRefusal::CannotConvert:
        finding.text = "cannot convert " + SoundFormatName(f);
        break;
    case ConvertRefusal::RateOutOfRange:
        finding.text = SoundRateWords(f->nSamplesPerSec);
        break;
    case ConvertRefusal::NoCodec:
        finding.text = SoundFormatName(f) + ": this PC has no codec to decode it";
        break;
    case ConvertRefusal::CodecRefused:
        finding.text = "the PC's codec refuses its " + SoundFormatName(f) + " format record (damaged, or a " +
                       "rate or channel count the codec does not take)";
        break;
    case ConvertRefusal::Damaged:
        finding.text = "damaged: nothing of its " + SoundCompressedName(c) + " data decodes";
        break;
    case ConvertRefusal::OtherKind:
        finding.text = "cannot convert " + SoundKindName(c.kind) + "; make-sound takes WAV and MP3 files";
        break;
    case ConvertRefusal::Mp3NoFrame: finding.text = "an MP3 file without MPEG Layer III audio: nothing to decode"; break;
    case ConvertRefusal::Mp3TagPastEnd:
        finding.text = "an MP3 file whose ID3 tag runs past its end: no audio in it";
        break;
    case ConvertRefusal::VolumeRefused: finding.text = SoundVolumeRefusalWords(c.options.volumePercent); break;
    case ConvertRefusal::NoDataChunk: finding.text = "no data chunk"; break;
    case ConvertRefusal::NoSamples: finding.text = "no samples in its data chunk"; break;
    case ConvertRefusal::SamplesUnreadable: finding.text = "its samples cannot be read"; break;
    case ConvertRefusal::AllSilence: {
        // The start kept, or a short file: the 0.7 s the gauge plays. Else
        // all that was read, since silence before the sound is cut.
        const DWORD read = c.inFrames < c.rate * SOUND_CODEC_SECONDS ? c.inFrames : c.rate * SOUND_CODEC_SECONDS;
        if (c.options.keepStart || read <= CuePortion(c.rate))
            finding.text = "every sample of its first 0.7 s is silence: nothing to make";
        else
            finding.text = "every sample of its first " + SoundSeconds(double(read) / c.rate) +
                           " is silence: nothing to make";
        break;
    }
    }
    return finding;
}

void SayConversion(const std::string& in, const SoundConversion& c, Findings& said)
{
    if (c.heldBytes < c.announcedBytes)
        said.Warning(in, "warning: the data chunk announces " + std::to_string(c.announcedBytes) +
                             " bytes, the file holds " + std::to_string(c.heldBytes));
    if (!c.Made())
        said.list.push_back(ConvertRefusalFinding(in, c));
}

