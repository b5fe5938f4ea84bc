// What check-sound and make-sound say of a sound: the check's verdict and
// notes, the conversion and its refusals, each from the table's words.
#include "setup/words/sound_words.h"
#include "setup/words/numbers.h"
#include "setup/words/file_words.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sounds/format_fate.h"
#include "setup/words/format_words.h"
#include "setup/words/message_text.h"
#include "sound/cue_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

unsigned long U(DWORD n)
{
    return static_cast<unsigned long>(n);
}

}  // namespace

std::string SoundUnreadWords(const SoundCheck& c)
{
    switch (c.reason) {
    case SoundReason::NoSuchFile: return FormatMessageText(MessageId::UnreadNoSuchFile);
    case SoundReason::CannotOpen: return FormatMessageText(MessageId::UnreadCannotOpen);
    case SoundReason::NotRiffWave: return FormatMessageText(MessageId::UnreadNotRiffWave);
    case SoundReason::NoFormatChunk: return FormatMessageText(MessageId::UnreadNoFormatChunk);
    case SoundReason::FormatDamaged: return FormatMessageText(MessageId::UnreadFormatDamaged);
    case SoundReason::EndsInFormat: return FormatMessageText(MessageId::UnreadEndsInFormat);
    case SoundReason::NoMemory: return FormatMessageText(MessageId::UnreadNoMemory);
    case SoundReason::OpenError: return FormatMessageText(MessageId::UnreadOpenError, std::to_string(U(c.error)));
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
    case SoundCodecNeed::NoCodec: return FormatMessageText(MessageId::CodecNone);
    case SoundCodecNeed::Refused: return FormatMessageText(MessageId::CodecRefused);
    case SoundCodecNeed::Damaged: return FormatMessageText(MessageId::CodecDamaged);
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
            return c.mp3.problem == Mp3Problem::TagPastEnd ? FormatMessageText(MessageId::SilentMp3TagPastEnd)
                                                           : FormatMessageText(MessageId::SilentMp3NoAudio);
        return FormatMessageText(MessageId::SilentMp3, SoundMp3Words(c.mp3), CodecWords(c));
    }
    if (c.reason == SoundReason::OtherKind)
        return FormatMessageText(MessageId::SilentOtherKind, SoundKindName(c.kind));
    if (c.format.empty())
        return FormatMessageText(MessageId::Silent, SoundUnreadWords(c));
    const WAVEFORMATEX* f = c.Format();
    const DWORD align = DWORD(f->nChannels) * f->wBitsPerSample / 8;
    const double perSecond = f->nAvgBytesPerSec;
    const double bufferSeconds = c.bufferBytes / perSecond;
    const std::string kind = SoundDescribePcm(f->wBitsPerSample, f->nChannels, f->nSamplesPerSec);
    std::string words;
    switch (c.reason) {
    case SoundReason::NotPlainPcm:
        return FormatMessageText(MessageId::SilentNotPlainPcm, SoundFormatName(f), CodecWords(c));
    case SoundReason::RateOutOfRange: return FormatMessageText(MessageId::Silent, SoundRateWords(f->nSamplesPerSec));
    case SoundReason::SamplesTooWide:
        return FormatMessageText(MessageId::SilentTooWide, std::to_string(f->wBitsPerSample), std::to_string(CUE_MAX_BITS));
    case SoundReason::NoDataChunk: return FormatMessageText(MessageId::SilentNoData);
    case SoundReason::BadChannelsOrBits:
        return FormatMessageText(MessageId::SilentChannelsBits, std::to_string(f->nChannels), std::to_string(f->wBitsPerSample));
    case SoundReason::BadBlockAlign:
        return FormatMessageText(MessageId::SilentBlockAlign, std::to_string(f->nBlockAlign), std::to_string(U(align)),
                                 std::to_string(f->nChannels), std::to_string(f->wBitsPerSample));
    case SoundReason::BadByteRate:
        return FormatMessageText(MessageId::SilentByteRate, std::to_string(U(f->nAvgBytesPerSec)), std::to_string(U(f->nSamplesPerSec * align)),
                                 std::to_string(U(f->nSamplesPerSec)), std::to_string(U(align)));
    case SoundReason::BadBufferSize:
        return FormatMessageText(MessageId::SilentBuffer, std::to_string(U(c.bufferBytes)));
    case SoundReason::WindowsSampleSize:
        return FormatMessageText(MessageId::SilentWindowsBits, std::to_string(f->wBitsPerSample));
    case SoundReason::WindowsChannels:
        return FormatMessageText(MessageId::SilentWindowsChannels, std::to_string(f->nChannels));
    case SoundReason::DataCut:
        return FormatMessageText(MessageId::SilenceDataCut, DecimalWords(bufferSeconds, 1), std::to_string(U(c.announcedBytes)), std::to_string(U(c.heldBytes)));
    case SoundReason::DataUnreadable:
        return FormatMessageText(MessageId::SilenceDataUnreadable, DecimalWords(bufferSeconds, 1), std::to_string(U(c.error)));
    case SoundReason::DataEmpty: return FormatMessageText(MessageId::SilenceDataEmpty, DecimalWords(bufferSeconds, 1));
    case SoundReason::AllSilence:
        return FormatMessageText(MessageId::SilenceAll, DecimalWords(bufferSeconds, 1));
    case SoundReason::Sound:
        if (c.heldBytes > c.soundBytes)
            words = FormatMessageText(MessageId::PlaysFirst, SoundSeconds(c.soundBytes / perSecond), SoundSeconds(c.heldBytes / perSecond),
                                      kind);
        else if (c.soundBytes < c.bufferBytes)
            words = FormatMessageText(MessageId::PlaysThenSilence, SoundSeconds(c.soundBytes / perSecond), kind,
                                      SoundSeconds((c.bufferBytes - c.soundBytes) / perSecond));
        else
            words = FormatMessageText(MessageId::Plays, SoundSeconds(c.soundBytes / perSecond), kind);
        if (c.heldBytes < c.announcedBytes)
            words += FormatMessageText(MessageId::PlaysDataCut, std::to_string(U(c.announcedBytes)), std::to_string(U(c.heldBytes)));
        return words;
    default: return FormatMessageText(MessageId::Silent, SoundUnreadWords(c));
    }
}

std::string SoundRateWords(DWORD rate)
{
    return FormatMessageText(MessageId::RateWords, std::to_string(U(rate)), std::to_string(U(CUE_MIN_RATE)), std::to_string(U(CUE_MAX_RATE)));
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
    const std::string dbfs = DecimalWords(db, 1);
    const std::string peak = atVolume              ? FormatMessageText(MessageId::PeakAtVolume, atVolume->volume, dbfs)
                             : c.measuredConverted ? FormatMessageText(MessageId::PeakConverted, dbfs)
                                                   : FormatMessageText(MessageId::Peak, dbfs);
    // Converted as it is, the silence is the file's (or an MP3 encoder's
    // delay): the gauge would play a copy that late.
    const std::string silence = SoundSpan(c.start.silentFrames, c.measuredRate);
    std::string words;
    switch (note.kind) {
    case SoundNoteKind::Peak: words = peak; break;
    case SoundNoteKind::Clipped:
        words = FormatMessageText(MessageId::Clipped, peak, std::to_string(U(DWORD(level.clippedSamples))));
        break;
    case SoundNoteKind::VeryQuiet: words = FormatMessageText(MessageId::VeryQuiet, peak); break;
    case SoundNoteKind::LateStart:
        words = c.measuredConverted ? FormatMessageText(MessageId::LateStartConverted, silence) : FormatMessageText(MessageId::LateStart, silence);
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
    case FileRefusal::IsFolder: return FormatMessageText(MessageId::OutIsFolder);
    case FileRefusal::ReadOnly: return FormatMessageText(MessageId::OutReadOnly);
    case FileRefusal::NoSuchFolder: return FormatMessageText(MessageId::OutNoSuchFolder);
    case FileRefusal::AdminOnly: return FormatMessageText(MessageId::NothingWritten, FileProblemWords(problem));
    default: break;
    }
    if (problem.step == FileStep::Scratch && problem.error == ERROR_ACCESS_DENIED)
        return FormatMessageText(MessageId::OutFolderUnwritable);
    return FormatMessageText(MessageId::OutCannotWrite);
}

namespace {

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundConversion& c)
{
    return c.source == SoundSource::Mp3 ? FormatMessageText(MessageId::Mp3Name) : SoundFormatName(c.Format());
}

}  // namespace

namespace {

// "60 %", "123.4 %".
std::string Percent(double percent)
{
    return FormatMessageText(MessageId::Percent, ShortNumberWords(std::floor(percent * 10) / 10));
}

// Where IN's samples came from: "1-channel 24-bit PCM (format tag 1)",
// "1-channel Microsoft ADPCM (format tag 2) through this PC's codec (...)",
// "an MP3 file (MPEG-1 Layer III, ...) through this PC's codec (...)".
std::string SourceWords(const SoundConversion& c)
{
    const std::string codec = FormatMessageText(MessageId::ThroughCodec, c.decoded.codecName);
    switch (c.source) {
    case SoundSource::Pcm: break;
    case SoundSource::Codec:
        return FormatMessageText(MessageId::SourceChannels, std::to_string(c.Format()->nChannels), SoundFormatName(c.Format())) + codec;
    case SoundSource::Mp3: return FormatMessageText(MessageId::SourceMp3, SoundMp3Words(c.mp3)) + codec;
    }
    return FormatMessageText(MessageId::SourceChannels, std::to_string(c.Format()->nChannels), SoundFormatName(c.Format()));
}

}  // namespace

std::string ConversionWords(const SoundConversion& c)
{
    const double outSeconds = double(c.outFrames) / c.rate;
    std::string words = FormatMessageText(MessageId::Converted, SoundSeconds(outSeconds), SoundDescribePcm(16, c.channels, c.rate),
                                          SourceWords(c));
    if (c.DecodedPart())
        words += FormatMessageText(MessageId::ConvertedDamaged, SoundSeconds(double(c.inFrames) / c.rate));
    if (c.startCutFrames > 0)
        words += FormatMessageText(MessageId::PlanStartCut, SoundSpan(c.startCutFrames, c.rate));
    if (c.Cut()) {
        // Where IN is cut, in IN's own time.
        const std::string at = SoundSeconds(double(c.startCutFrames + c.outFrames) / c.rate);
        const std::string fade = std::to_string(SOUND_FADE_MS);
        words += c.inFramesKnown ? FormatMessageText(MessageId::CutAtOf, at, SoundSeconds(double(c.inFrames) / c.rate), fade)
                                 : FormatMessageText(MessageId::CutAt, at, fade);
    }
    if (c.volume.fate == SoundVolumeFate::Scaled)
        words += FormatMessageText(MessageId::ConvertedVolume, Percent(c.volume.percent));
    else if (c.volume.fate == SoundVolumeFate::Limited)
        words += FormatMessageText(MessageId::ConvertedLimited, Percent(c.volume.percent), Percent(c.options.volumePercent));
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
        finding.text = FormatMessageText(MessageId::FormatDoesNotAddUp, std::to_string(f->nBlockAlign), std::to_string(f->nChannels),
                                         std::to_string(SoundSampleLayout(f).bits));
        break;
    case ConvertRefusal::CannotConvert:
        finding.text = FormatMessageText(MessageId::CannotConvert, SoundFormatName(f));
        break;
    case ConvertRefusal::RateOutOfRange:
        finding.text = SoundRateWords(f->nSamplesPerSec);
        break;
    case ConvertRefusal::NoCodec:
        finding.text = FormatMessageText(MessageId::NoCodecFor, SoundFormatName(f));
        break;
    case ConvertRefusal::CodecRefused:
        finding.text = FormatMessageText(MessageId::CodecRefusesRecord, SoundFormatName(f));
        break;
    case ConvertRefusal::Damaged:
        finding.text = FormatMessageText(MessageId::NothingDecodes, SoundCompressedName(c));
        break;
    case ConvertRefusal::OtherKind:
        finding.text = FormatMessageText(MessageId::CannotConvertKind, SoundKindName(c.kind));
        break;
    case ConvertRefusal::Mp3NoFrame: finding.text = FormatMessageText(MessageId::Mp3NoFrame); break;
    case ConvertRefusal::Mp3TagPastEnd:
        finding.text = FormatMessageText(MessageId::Mp3TagPastEnd);
        break;
    case ConvertRefusal::VolumeRefused: finding.text = SoundVolumeRefusalWords(c.options.volumePercent); break;
    case ConvertRefusal::NoDataChunk: finding.text = FormatMessageText(MessageId::NoDataChunk); break;
    case ConvertRefusal::NoSamples: finding.text = FormatMessageText(MessageId::NoSamples); break;
    case ConvertRefusal::SamplesUnreadable: finding.text = FormatMessageText(MessageId::SamplesUnreadable); break;
    case ConvertRefusal::AllSilence: {
        // The start kept, or a short file: the 0.7 s the gauge plays. Else
        // all that was read, since silence before the sound is cut.
        const DWORD read = c.inFrames < c.rate * SOUND_CODEC_SECONDS ? c.inFrames : c.rate * SOUND_CODEC_SECONDS;
        if (c.options.keepStart || read <= CuePortion(c.rate))
            finding.text = FormatMessageText(MessageId::AllSilenceShort);
        else
            finding.text = FormatMessageText(MessageId::AllSilenceRead, SoundSeconds(double(read) / c.rate));
        break;
    }
    }
    return finding;
}

void SayConversion(const std::string& in, const SoundConversion& c, Findings& said)
{
    if (c.heldBytes < c.announcedBytes)
        said.Warning(in, FormatMessageText(MessageId::DataCutWarning, std::to_string(c.announcedBytes), std::to_string(c.heldBytes)));
    if (!c.Made())
        said.list.push_back(ConvertRefusalFinding(in, c));
}

