// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// file as it is when the gauge plays it, else make-sound's conversion of it;
// the sound there before kept beside it, and nothing changed on a refusal.
// What it did is a value (SoundPlaced); the window words it.
#include "setup/work/sounds/sound_place.h"

#include "setup/work/file_refusal.h"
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

SoundPlan PlanSound(const SoundCheck& check, const SoundOptions& options)
{
    SoundPlan plan;
    plan.source = check.file;
    plan.options = options;
    plan.check = check;
    if (check.audible && !OptionsChangeIt(check, options)) {
        plan.kind = SoundPlanKind::Copy;
        return plan;
    }
    plan.conversion = ConvertCheckedSound(check, options);
    plan.kind = plan.conversion.Made() ? SoundPlanKind::Convert : SoundPlanKind::Refuse;
    return plan;
}

SoundPlan PlanSound(const std::string& source, const SoundOptions& options)
{
    return PlanSound(CheckSound(source), options);
}

bool IsGaugeSoundOf(const std::string& folder, const std::string& path)
{
    const std::string sound = JoinPath(folder, CUE_PATH);
    return lstrcmpiA(FullPath(sound).c_str(), FullPath(path).c_str()) == 0 || (IsFile(path) && SameFile(sound, path));
}

SoundPlaced MakeSoundInPlace(const std::string& folder, const std::string& in, const SoundOptions& options,
                             SoundConversion* made)
{
    *made = ConvertSound(FullPath(in), options);
    SoundPlan plan;
    plan.source = in;
    plan.options = options;
    plan.conversion = *made;
    plan.kind = made->Made() ? SoundPlanKind::Convert : SoundPlanKind::Refuse;
    return PutSoundInPlace(folder, plan);
}

SoundPlaced PutSoundInPlace(const std::string& folder, const SoundPlan& plan)
{
    SoundPlaced placed;
    placed.target = JoinPath(folder, CUE_PATH);
    placed.soundFolder = JoinPath(folder, "Sound");
    const std::string& target = placed.target;
    // A conversion of the sound in place (at a volume) is held in memory:
    // it can replace its own source. A copy of it onto itself changes nothing.
    if (plan.kind != SoundPlanKind::Convert && IsFile(target) && SameFile(plan.source, target)) {
        placed.outcome = PlacedOutcome::AlreadyThere;
        return placed;
    }
    std::string bytes;
    switch (plan.kind) {
    case SoundPlanKind::Copy:
        if (!ReadWholeFile(plan.source, &bytes, &placed.problem)) {
            placed.outcome = PlacedOutcome::SourceUnreadable;
            return placed;
        }
        break;
    case SoundPlanKind::Convert: bytes = plan.conversion.wav; break;
    case SoundPlanKind::Refuse: placed.outcome = PlacedOutcome::Refused; return placed;
    }

    if (!IsFolder(placed.soundFolder) && !CreateDirectoryA(placed.soundFolder.c_str(), nullptr)) {
        placed.problem = WriteRefused(FileStep::Place, GetLastError());
        placed.outcome = PlacedOutcome::NoSoundFolder;
        return placed;
    }
    if (IsFile(target)) {
        std::string old;
        if (!FileCanBeWritten(target, &placed.problem) || !ReadWholeFile(target, &old, &placed.problem) ||
            !WriteWholeFile(target, bytes, &placed.problem, &old, &placed.backup)) {
            placed.outcome = PlacedOutcome::CannotChange;
            return placed;
        }
    } else {
        // No sound was there: an empty backup says so, so that a later put
        // in place keeps this one nowhere as the pilot's, and uninstall
        // deletes what was put in place.
        const std::string nothing;
        if (!WriteWholeFile(target, bytes, &placed.problem, &nothing, &placed.backup)) {
            placed.outcome = PlacedOutcome::CannotWrite;
            return placed;
        }
        placed.marked = !placed.backup.empty();
    }
    placed.outcome = PlacedOutcome::Placed;
    return placed;
}
