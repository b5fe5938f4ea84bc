// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// file as it is when the gauge plays it, else make-sound's conversion of it;
// the sound there before kept beside it, and nothing changed on a refusal.
// What it did is a value (SoundPlaced), worded by setup/words/sound_words.
#include "setup/work/sounds/sound_place.h"

#include "setup/work/file_refusal.h"
#include "setup/work/paths.h"

#include "sound/cue_rules.h"

#include <windows.h>

bool IsGaugeSoundOf(const std::string& folder, const std::string& path)
{
    const std::string sound = JoinPath(folder, CUE_PATH);
    return lstrcmpiA(FullPath(sound).c_str(), FullPath(path).c_str()) == 0 || (IsFile(path) && SameFile(sound, path));
}

SoundPlaced PutSoundInPlace(const std::string& folder, const SoundPlan& plan)
{
    SoundPlaced placed;
    placed.target = JoinPath(folder, CUE_PATH);
    const std::string& target = placed.target;
    const std::string soundFolder = FolderOf(target);
    const std::string& source = plan.check->file;
    // A conversion of the sound in place (at a volume) is held in memory:
    // it can replace its own source. A copy of it onto itself changes nothing.
    if (plan.kind != SoundPlanKind::Convert && IsFile(target) && SameFile(source, target)) {
        placed.outcome = PlacedOutcome::AlreadyThere;
        return placed;
    }
    std::string bytes;
    switch (plan.kind) {
    case SoundPlanKind::Copy:
        if (!ReadWholeFile(source, &bytes, &placed.problem)) {
            placed.outcome = PlacedOutcome::SourceUnreadable;
            return placed;
        }
        break;
    case SoundPlanKind::Convert: bytes = plan.wav; break;
    case SoundPlanKind::Refuse: placed.outcome = PlacedOutcome::Refused; return placed;
    }

    if (!IsFolder(soundFolder) && !CreateDirectoryA(soundFolder.c_str(), nullptr)) {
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
