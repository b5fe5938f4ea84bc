// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// file as it is when the gauge plays it, else make-sound's conversion of it;
// the sound there before kept beside it, and nothing changed on a refusal.
#include "setup/work/sounds/sound_place.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"

#include "sound/cue_rules.h"

#include <windows.h>

#include <cstdint>

namespace {

// Whether make-sound with these options would change a sound the gauge
// plays as it is: a volume, or silence before its start longer than the
// cut keeps.
bool OptionsChangeIt(const SoundCheck& check, const SoundOptions& options)
{
    if (options.volumePercent != 100)
        return true;
    const size_t keep = size_t(uint64_t(check.measuredRate) * SOUND_KEEP_BEFORE_MS / 1000);
    return !options.keepStart && check.measured && check.start.found && check.start.silentFrames > keep;
}

}  // namespace

SoundPlan PlanSound(const std::string& source, const SoundOptions& options)
{
    SoundPlan plan;
    plan.source = source;
    plan.options = options;
    plan.check = SoundCheckFile(source);
    if (plan.check.audible && !OptionsChangeIt(plan.check, options)) {
        plan.kind = SoundPlanKind::Copy;
        return plan;
    }
    plan.conversion = ConvertSound(source, options);
    plan.kind = plan.conversion.Made() ? SoundPlanKind::Convert : SoundPlanKind::Refuse;
    return plan;
}

int PutSoundInPlace(const std::string& folder, const SoundPlan& plan, Findings& said)
{
    const std::string& source = plan.source;
    const std::string target = JoinPath(folder, CUE_PATH);
    // A conversion of the sound in place (at a volume) is held in memory:
    // it can replace its own source. A copy of it onto itself changes nothing.
    if (plan.kind != SoundPlanKind::Convert && IsFile(target) && SameFile(source, target)) {
        said.Done(target, "is the sound already; nothing changed");
        return 0;
    }
    std::string bytes;
    std::string how;
    FileProblem problem;
    switch (plan.kind) {
    case SoundPlanKind::Copy:
        if (!ReadWholeFile(source, &bytes, &problem)) {
            said.Problem(source, "cannot read it: " + FileProblemWords(problem) + "; nothing changed");
            return 1;
        }
        how = "as it is (" + SoundVerdictWords(plan.check) + ")";
        break;
    case SoundPlanKind::Convert:
        bytes = plan.conversion.wav;
        how = "converted as make-sound does (" + ConversionWords(plan.conversion) + ")";
        break;
    case SoundPlanKind::Refuse: {
        // make-sound's reason, with the advice both faces give alike.
        const Finding why = ConvertRefusalFinding(source, plan.conversion);
        const std::string advice = AdviceWords(why.advice);
        said.Problem(source, "cannot be used: " + why.text + (advice.empty() ? "" : "; " + advice) +
                                 "; nothing changed");
        return 1;
    }
    }

    const std::string sounds = JoinPath(folder, "Sound");
    if (!IsFolder(sounds) && !CreateDirectoryA(sounds.c_str(), nullptr)) {
        const FileProblem refused = WriteRefused(FileStep::Place, GetLastError());
        said.Add(FindingKind::Problem, sounds, 0, "cannot make the folder: " + FileProblemWords(refused) + "; nothing changed",
                 RefusalAdvice(refused));
        return 1;
    }
    std::string backup;
    if (IsFile(target)) {
        std::string old;
        if (!FileCanBeWritten(target, &problem) || !ReadWholeFile(target, &old, &problem) ||
            !WriteWholeFile(target, bytes, &problem, &old, &backup)) {
            said.Add(FindingKind::Problem, target, 0, "cannot be changed: " + FileProblemWords(problem) + "; nothing changed",
                     RefusalAdvice(problem));
            return 1;
        }
    } else if (!WriteWholeFile(target, bytes, &problem)) {
        said.Add(FindingKind::Problem, target, 0, FileProblemWords(problem) + "; nothing changed", RefusalAdvice(problem));
        return 1;
    }
    said.Done(target, "now " + source + ", " + how);
    if (!backup.empty())
        said.Done(backup, "the sound as it was");
    return 0;
}
