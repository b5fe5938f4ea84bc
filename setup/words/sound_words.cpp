// What is said of a sound: a check's verdict and notes, a plan's at its
// volume, the conversion and its refusals, and what putting it in place
// did, each from the table's words.
#include "setup/words/sound_words.h"
#include "setup/words/numbers.h"
#include "setup/words/file_words.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/paths.h"
#include "setup/work/sounds/format_fate.h"
#include "setup/words/format_words.h"
#include "setup/words/message_text.h"
#include "sound/cue_rules.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Turns the finished results of checking, planning, converting and placing a sound into the
// sentences a person reads. It opens no file and measures no sample: it takes values already
// worked out in SoundCheck, SoundPlan and SoundPlaced and fills them into the table's messages.
// Small helpers word one part, such as a volume or a source format, and longer sentences are built
// from them: placing reports the verdict for a copy and the conversion words for a converted
// sound, and a one-line refusal is its finding's text plus advice. No state is kept between calls.
// A plan must carry its check, because file name, format and rate are read through that pointer.
unsigned long U(DWORD n)
{
    return static_cast<unsigned long>(n);
}

}  // namespace

// Covers just the reasons that stop a file from being read as a wave. SoundVerdictWords puts these
// words inside its "silent" message, except when the file could not be opened, and
// SoundRefusalFinding uses them bare.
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
    // Any other reason yields "", so a new SoundReason that means "unread" needs its own case
    // above; otherwise the verdict would say the file is silent and give no cause.
    default: return "";
    }
}

namespace {

// What the PC's codec makes of a compressed file, after the verdict.
std::string CodecWords(const SoundCheck& c)
{
    // A plain file and a compressed one the codec decodes both add nothing, so the verdict then
    // ends after the format's name. The other three values say why the codec is no help.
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

// The order of the early returns matters. Cases that may lack a format record are answered first,
// and only then is the record read for the numbers the switch puts into its messages.
std::string SoundVerdictWords(const SoundCheck& c)
{
    // A file that could not be opened gets the bare reason, without the "silent" wording, since
    // nothing is known of how it would sound.
    if (c.Fate() == SoundFate::CannotOpen)
        return SoundUnreadWords(c);
    // Tested before the general check for an empty format, because an MP3 without a format has
    // words of its own: either its tag runs past the end of the file, or no audio was found.
    if (c.reason == SoundReason::Mp3File) {
        if (c.samples.format.empty())
            return c.samples.mp3.problem == Mp3Problem::TagPastEnd ? FormatMessageText(MessageId::SilentMp3TagPastEnd)
                                                           : FormatMessageText(MessageId::SilentMp3NoAudio);
        return FormatMessageText(MessageId::SilentMp3, SoundMp3Words(c.samples.mp3), CodecWords(c));
    }
    // Named from the kind alone, so it has to come before the format is tested or read.
    if (c.reason == SoundReason::OtherKind)
        return FormatMessageText(MessageId::SilentOtherKind, SoundKindName(c.samples.kind));
    // Past this line the file has a format record, and f may be dereferenced.
    if (c.samples.format.empty())
        return FormatMessageText(MessageId::Silent, SoundUnreadWords(c));
    const WAVEFORMATEX* f = c.Format();
    const DWORD announced = c.samples.announcedBytes, held = c.samples.heldBytes;
    // The bytes one frame should take: 2 channels of 16 bits give 2 * 16 / 8 = 4. The cast widens
    // the first factor, since two 16-bit fields would otherwise be multiplied as int, which 65535
    // * 65535 overflows.
    const DWORD align = DWORD(f->nChannels) * f->wBitsPerSample / 8;
    // Held as a double because the division below runs before the switch has told a bad byte rate
    // apart. A rate of 0 gives infinity or NaN there instead of an integer division by zero, and
    // the BadByteRate message uses neither value.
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
        // Shows the rate found beside the one expected, with its two factors: at 22050 Hz and 2
        // bytes a frame the header should say 22050 * 2 = 44100.
        return FormatMessageText(MessageId::SilentByteRate, std::to_string(U(f->nAvgBytesPerSec)), std::to_string(U(f->nSamplesPerSec * align)),
                                 std::to_string(U(f->nSamplesPerSec)), std::to_string(U(align)));
    case SoundReason::BadBufferSize:
        return FormatMessageText(MessageId::SilentBuffer, std::to_string(U(c.bufferBytes)));
    case SoundReason::WindowsSampleSize:
        return FormatMessageText(MessageId::SilentWindowsBits, std::to_string(f->wBitsPerSample));
    case SoundReason::WindowsChannels:
        return FormatMessageText(MessageId::SilentWindowsChannels, std::to_string(f->nChannels));
    case SoundReason::DataCut:
        return FormatMessageText(MessageId::SilenceDataCut, DecimalWords(bufferSeconds, 1), std::to_string(U(announced)), std::to_string(U(held)));
    case SoundReason::DataUnreadable:
        return FormatMessageText(MessageId::SilenceDataUnreadable, DecimalWords(bufferSeconds, 1), std::to_string(U(c.error)));
    case SoundReason::DataEmpty: return FormatMessageText(MessageId::SilenceDataEmpty, DecimalWords(bufferSeconds, 1));
    case SoundReason::AllSilence:
        return FormatMessageText(MessageId::SilenceAll, DecimalWords(bufferSeconds, 1));
    case SoundReason::Sound:
        // Sound left over in the file is tested first, then a buffer the sound does not fill. At
        // 44100 bytes a second with a buffer of 30870 bytes (0.7 s), a file holding 88200 plays
        // its first 0.7 s of 2 s. One holding 16758 plays 0.38 s, and the remaining 14112 bytes
        // are 0.32 s of silence. If the sound fills the buffer exactly, just its length is said.
        if (held > c.soundBytes)
            words = FormatMessageText(MessageId::PlaysFirst, SoundSeconds(c.soundBytes / perSecond), SoundSeconds(held / perSecond),
                                      kind);
        else if (c.soundBytes < c.bufferBytes)
            words = FormatMessageText(MessageId::PlaysThenSilence, SoundSeconds(c.soundBytes / perSecond), kind,
                                      SoundSeconds((c.bufferBytes - c.soundBytes) / perSecond));
        else
            words = FormatMessageText(MessageId::Plays, SoundSeconds(c.soundBytes / perSecond), kind);
        // A cut data chunk does not stop the sound from playing, so this is added to whichever of
        // the three sentences was chosen, with the bytes announced before the bytes held.
        if (held < announced)
            words += FormatMessageText(MessageId::PlaysDataCut, std::to_string(U(announced)), std::to_string(U(held)));
        return words;
    // Reached with a format record present but a reason the switch does not list, such as a file
    // that could be read only in part.
    default: return FormatMessageText(MessageId::Silent, SoundUnreadWords(c));
    }
}

std::string SoundRateWords(DWORD rate)
{
    // The limits come from the cue rules' constants, so the check's verdict and the refusal to
    // convert state the same range.
    return FormatMessageText(MessageId::RateWords, std::to_string(U(rate)), std::to_string(U(CUE_MIN_RATE)), std::to_string(U(CUE_MAX_RATE)));
}

Finding SoundCheckFinding(const SoundCheck& check)
{
    return {check.audible ? FindingKind::Done : FindingKind::Problem, check.file, 0, SoundVerdictWords(check),
            check.advice};
}

namespace {

// A note's words at level; volume: the volume it is at ("at 60 %"), "" for
// the sound as it is.
std::string NoteWords(const SoundCheck& c, const SoundNote& note, NoteForm form, const SoundLevel& level,
                      const std::string& volume)
{
    // Two decimals would claim more than a peak says; -0.0 reads as a typo.
    const double db = std::fabs(level.dbfs) < 0.05 ? 0.0 : level.dbfs;
    const std::string dbfs = DecimalWords(db, 1);
    // A volume takes precedence: the level is then the plan's, and the sentence has to name the
    // percentage it holds for. Without one, a peak measured on the converted sound is told apart
    // from one measured on the file itself.
    const std::string peak = !volume.empty()       ? FormatMessageText(MessageId::PeakAtVolume, volume, dbfs)
                             : c.measuredConverted ? FormatMessageText(MessageId::PeakConverted, dbfs)
                                                   : FormatMessageText(MessageId::Peak, dbfs);
    // Converted as it is, the silence is the file's (or an MP3 encoder's
    // delay): the gauge would play a copy that late.
    const std::string silence = SoundSpan(c.start.silentFrames, c.measuredRate);
    std::string words;
    switch (note.kind) {
    case SoundNoteKind::Peak: words = peak; break;
    case SoundNoteKind::Clipped:
        // The peak phrase goes inside this message and the one for a very quiet sound, so those
        // notes carry the volume too when there is one.
        words = FormatMessageText(MessageId::Clipped, peak, std::to_string(U(DWORD(level.clippedSamples))));
        break;
    case SoundNoteKind::VeryQuiet: words = FormatMessageText(MessageId::VeryQuiet, peak); break;
    case SoundNoteKind::LateStart:
        // Depends on the check alone. Scaling the sound does not move its start, so neither the
        // level nor the volume is mentioned.
        words = c.measuredConverted ? FormatMessageText(MessageId::LateStartConverted, silence) : FormatMessageText(MessageId::LateStart, silence);
        break;
    }
    // Each kind above must have set words by now, as its first character is overwritten. The cast
    // is needed because toupper is undefined for a negative char, which a byte above 127 can be.
    if (form == NoteForm::Sentence)
        words[0] = char(toupper(static_cast<unsigned char>(words[0])));
    return words;
}

// "60 %"; a limited volume to a tenth, never above what was applied.
std::string PlanPercentWords(double percent)
{
    // A whole percentage is shown without decimals. Otherwise the value is floored to a tenth:
    // 123.46 becomes 1234.6, then 1234, and reads 123.4, where rounding would have said 123.5.
    return FormatMessageText(MessageId::Percent, percent == std::floor(percent)
                                                     ? DecimalWords(percent, 0)
                                                     : DecimalWords(std::floor(percent * 10) / 10, 1));
}

// " at 60 % volume", or the volume it was limited to; "" for 100 %.
std::string PlanVolumeWords(const SoundPlan& plan)
{
    const SoundVolume& volume = plan.shaped.volume;
    switch (volume.fate) {
    case SoundVolumeFate::Scaled: return FormatMessageText(MessageId::AtVolume, PlanPercentWords(volume.percent));
    case SoundVolumeFate::Limited:
        // The applied percentage comes first and the one asked for second; swapping them would
        // still compile and tell the user the opposite.
        return FormatMessageText(MessageId::AtVolumeLimited, PlanPercentWords(volume.percent),
                                 PlanPercentWords(plan.options.volumePercent));
    case SoundVolumeFate::Unchanged:
    // A refused volume is silent here because SoundRefusalFinding gives it a message of its own.
    case SoundVolumeFate::Refused: break;
    }
    return "";
}

}  // namespace

std::string SoundNoteWords(const SoundCheck& c, const SoundNote& note, NoteForm form)
{
    return NoteWords(c, note, form, c.level, "");
}

std::string SoundPlanNoteWords(const SoundPlan& plan, const SoundNote& note, NoteForm form)
{
    // Uses the percentage in the shaped sound, which may have been limited, and not the one asked
    // for, since plan.level goes with what was applied.
    const std::string volume =
        plan.atVolume ? FormatMessageText(MessageId::AtPercent, PlanPercentWords(plan.shaped.volume.percent)) : "";
    return NoteWords(*plan.check, note, form, plan.level, volume);
}

// Why OUT was not written, as make-sound says it.
std::string NotWrittenWords(const FileProblem& problem)
{
    // Goes from the particular to the general: refusals with a name of their own, then a folder
    // that denies access, then a plain "cannot write" for whatever is left.
    switch (problem.refusal) {
    case FileRefusal::IsFolder: return FormatMessageText(MessageId::OutIsFolder);
    case FileRefusal::ReadOnly: return FormatMessageText(MessageId::OutReadOnly);
    case FileRefusal::NoSuchFolder: return FormatMessageText(MessageId::OutNoSuchFolder);
    case FileRefusal::AdminOnly: return FormatMessageText(MessageId::NothingWritten, FileProblemWords(problem));
    default: break;
    }
    // Access denied while making the scratch file is put down to the folder. The same error at
    // another step says nothing of the folder and falls through to the general words.
    if (problem.step == FileStep::Scratch && problem.error == ERROR_ACCESS_DENIED)
        return FormatMessageText(MessageId::OutFolderUnwritable);
    return FormatMessageText(MessageId::OutCannotWrite);
}

namespace {

// The compressed format IN holds, in the user's words.
std::string SoundCompressedName(const SoundSamples& c)
{
    // An MP3 is named by its source, and the format record is read only for the other compressed
    // kinds.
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
std::string SourceWords(const SoundSamples& c)
{
    // Prepared for both sources that went through a codec; plain PCM leaves the switch and is
    // described without it.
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

// The clauses follow a fixed order: result and source, damage, silence cut at the start, cut at
// the end, volume. Each is added only if it applies, so an undamaged, uncut sound at full volume
// gets the first alone. The samples' rate must not be 0, as frames are divided by it throughout.
std::string ConversionWords(const SoundPlan& plan)
{
    const SoundSamples& c = plan.check->samples;
    const ShapedSound& out = plan.shaped;
    // Frames over rate as a double, so that 8379 frames at 22050 Hz give 0.38 s and not an integer
    // 0.
    const double outSeconds = double(out.outFrames) / c.rate;
    std::string words = FormatMessageText(MessageId::Converted, SoundSeconds(outSeconds), SoundDescribePcm(16, c.channels, c.rate),
                                          SourceWords(c));
    // Gives the length that was decoded, which is all that could be taken from a file with damage
    // further on.
    if (c.decodedPart)
        words += FormatMessageText(MessageId::ConvertedDamaged, SoundSeconds(double(c.inFrames) / c.rate));
    if (out.startCutFrames > 0)
        words += FormatMessageText(MessageId::PlanStartCut, SoundSpan(out.startCutFrames, c.rate));
    // The silence cut from the start is added back, since outFrames counts from after it. With
    // 4410 frames cut and 15435 kept at 22050 Hz, the cut lies 0.2 + 0.7 = 0.9 s into the file.
    if (plan.Cut()) {
        // Where IN is cut, in IN's own time.
        const std::string at = SoundSeconds(double(out.startCutFrames + out.outFrames) / c.rate);
        const std::string fade = std::to_string(SOUND_FADE_MS);
        // The full length is quoted only if it is known; otherwise the sentence gives just the
        // place of the cut and the fade in milliseconds.
        words += c.inFramesKnown ? FormatMessageText(MessageId::CutAtOf, at, SoundSeconds(double(c.inFrames) / c.rate), fade)
                                 : FormatMessageText(MessageId::CutAt, at, fade);
    }
    if (out.volume.fate == SoundVolumeFate::Scaled)
        words += FormatMessageText(MessageId::ConvertedVolume, Percent(out.volume.percent));
    else if (out.volume.fate == SoundVolumeFate::Limited)
        words += FormatMessageText(MessageId::ConvertedLimited, Percent(out.volume.percent), Percent(plan.options.volumePercent));
    return words;
}

Finding SoundRefusalFinding(const std::string& in, const SoundPlan& plan)
{
    const SoundSamples& c = plan.check->samples;
    // Used only by the cases that describe the format. Reasons that can arise without a usable
    // record, such as Unread or Mp3NoFrame, leave it alone.
    const WAVEFORMATEX* f = c.Format();
    Finding finding = {FindingKind::Problem, in, 0, "", SoundRefusalAdvice(plan.refusal)};
    switch (plan.refusal) {
    case ConvertRefusal::None: break;
    case ConvertRefusal::Unread: finding.text = SoundUnreadWords(*plan.check); break;
    case ConvertRefusal::FormatDoesNotAddUp:
        // The bits come from the sample layout worked out for this format, not straight from its
        // wBitsPerSample field.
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
        // Goes through SoundCompressedName because damaged data may be an MP3, which the format
        // record alone would not name.
        finding.text = FormatMessageText(MessageId::NothingDecodes, SoundCompressedName(c));
        break;
    case ConvertRefusal::OtherKind:
        finding.text = FormatMessageText(MessageId::CannotConvertKind, SoundKindName(c.kind));
        break;
    case ConvertRefusal::Mp3NoFrame: finding.text = FormatMessageText(MessageId::Mp3NoFrame); break;
    case ConvertRefusal::Mp3TagPastEnd:
        finding.text = FormatMessageText(MessageId::Mp3TagPastEnd);
        break;
    case ConvertRefusal::VolumeRefused: finding.text = SoundVolumeRefusalWords(plan.options.volumePercent); break;
    case ConvertRefusal::NoDataChunk: finding.text = FormatMessageText(MessageId::NoDataChunk); break;
    case ConvertRefusal::NoSamples: finding.text = FormatMessageText(MessageId::NoSamples); break;
    case ConvertRefusal::SamplesUnreadable: finding.text = FormatMessageText(MessageId::SamplesUnreadable); break;
    case ConvertRefusal::AllSilence: {
        // The start kept, or a short file: the 0.7 s the gauge plays. Else
        // all that was read, since silence before the sound is cut.
        const DWORD read = c.inFrames < c.rate * SOUND_CODEC_SECONDS ? c.inFrames : c.rate * SOUND_CODEC_SECONDS;
        // The seconds told are those of read, so a file longer than the decoding limit is reported
        // by how much was looked at and not by its full length.
        if (plan.options.keepStart || read <= CuePortion(c.rate))
            finding.text = FormatMessageText(MessageId::AllSilenceShort);
        else
            finding.text = FormatMessageText(MessageId::AllSilenceRead, SoundSeconds(double(read) / c.rate));
        break;
    }
    }
    return finding;
}

std::string SoundRefusalWords(const SoundPlan& plan)
{
    const Finding why = SoundRefusalFinding(plan.check->file, plan);
    const std::string advice = AdviceWords(why.advice);
    // Without advice the reason stands alone, as the joining message would leave an empty half.
    return advice.empty() ? why.text : FormatMessageText(MessageId::WithAdvice, why.text, advice);
}

void SayConversion(const std::string& in, const SoundPlan& plan, Findings& said)
{
    const SoundSamples& c = plan.check->samples;
    // Only a warning: the sound held may still convert, so the plan's outcome is looked at
    // separately and a refusal follows as a second finding.
    if (c.heldBytes < c.announcedBytes)
        said.Warning(in, FormatMessageText(MessageId::DataCutWarning, std::to_string(c.announcedBytes), std::to_string(c.heldBytes)));
    if (plan.kind != SoundPlanKind::Convert)
        said.list.push_back(SoundRefusalFinding(in, plan));
}

std::string SoundPlanWords(const SoundPlan& plan)
{
    switch (plan.kind) {
    case SoundPlanKind::Copy: return FormatMessageText(MessageId::PlanCopy);
    case SoundPlanKind::Convert: {
        const SoundSamples& in = plan.check->samples;
        // The 16 is the sample size written whatever the file had, while channels and rate are
        // those of the samples read.
        std::string text = SoundDescribePcm(16, in.channels, in.rate) + PlanVolumeWords(plan);
        if (plan.shaped.startCutFrames > 0)
            text += FormatMessageText(MessageId::PlanStartCut, SoundSeconds(double(plan.shaped.startCutFrames) / in.rate));
        if (in.decodedPart)
            text += FormatMessageText(MessageId::PlanDecodedPart);
        return FormatMessageText(MessageId::PlanConvert, text);
    }
    case SoundPlanKind::Refuse: break;
    }
    // A plan that refuses leaves the switch and is worded here with its reason and advice in one
    // line.
    return FormatMessageText(MessageId::PlanRefuse, SoundRefusalWords(plan));
}

std::string SoundPlaysAtVolumeWords(const SoundPlan& plan)
{
    return FormatMessageText(MessageId::PlaysAtVolume, PlanVolumeWords(plan));
}

std::string SoundPlayConvertedWords(const SoundPlan& plan, ShowPath shown)
{
    return FormatMessageText(MessageId::PlayConverted, shown(plan.check->file), ConversionWords(plan));
}

std::string BackupWords(const SoundPlaced& placed)
{
    return FormatMessageText(placed.marked ? MessageId::SoundMarkMade : MessageId::SoundBackupMade);
}

// Which file a finding names depends on the outcome: the source when it could not be read or used,
// the folder when that could not be made, else the target. Paths go through shown, so the same
// outcome can read differently on each face.
Findings SoundPlacedFindings(const SoundPlan& plan, const SoundPlaced& placed, ShowPath shown)
{
    const std::string source = shown(plan.check->file), target = shown(placed.target);
    // A refusal only an administrator overcomes carries that advice.
    const Advice refused = RefusalAdvice(placed.problem);
    const std::string problem = FileProblemWords(placed.problem);
    Findings said;
    switch (placed.outcome) {
    case PlacedOutcome::AlreadyThere: said.Done(target, FormatMessageText(MessageId::SoundAlready)); break;
    case PlacedOutcome::SourceUnreadable: said.Problem(source, FormatMessageText(MessageId::CannotReadIt, problem)); break;
    case PlacedOutcome::Refused:
        // The reason is taken from the plan, not from placed.problem, because the sound was turned
        // down before any file operation could fail.
        said.Problem(source, FormatMessageText(MessageId::CannotBeUsed, SoundRefusalWords(plan)));
        break;
    case PlacedOutcome::NoSoundFolder:
        said.Add(FindingKind::Problem, shown(FolderOf(placed.target)), 0, FormatMessageText(MessageId::CannotMakeFolder, problem), refused);
        break;
    case PlacedOutcome::CannotChange:
        said.Add(FindingKind::Problem, target, 0, FormatMessageText(MessageId::CannotBeChanged, problem), refused);
        break;
    case PlacedOutcome::CannotWrite:
        said.Add(FindingKind::Problem, target, 0, FormatMessageText(MessageId::NothingChanged, problem), refused);
        break;
    case PlacedOutcome::Placed:
        // A copy is the file itself, so its check's verdict describes what now plays. A converted
        // sound differs from its source and is described by what the conversion did.
        said.Done(target, plan.kind == SoundPlanKind::Copy
                              ? FormatMessageText(MessageId::PlacedCopy, source, SoundVerdictWords(*plan.check))
                              : FormatMessageText(MessageId::PlacedConverted, source, ConversionWords(plan)));
        // An empty path means no backup was made and nothing is said. Otherwise it gets a finding
        // under its own path, after the one for the target.
        if (!placed.backup.empty())
            said.Done(shown(placed.backup), BackupWords(placed));
        break;
    }
    return said;
}
