// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// work that carries a plan (sound_plan.h) out, and what it did as values
// (setup/words/sound_words.h words them for both faces).
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/sounds/sound_plan.h"

#include <string>

// What carrying out a plan did.
enum class PlacedOutcome {
    Placed,            // written; backup names the copy of the old sound this made, if any
    AlreadyThere,      // a copy of the sound in place onto itself: nothing changed
    Refused,           // the plan refuses the sound (its refusal says why): nothing changed
    SourceUnreadable,  // the sound to copy cannot be read (problem): nothing changed
    NoSoundFolder,     // the Sound folder cannot be made (problem): nothing changed
    CannotChange,      // the sound in place cannot be replaced (problem): nothing changed
    CannotWrite,       // no sound was in place, and it cannot be written (problem)
};
struct SoundPlaced {
    PlacedOutcome outcome = PlacedOutcome::Refused;
    std::string target;       // the sound in place: Sound\VELK_Trim_Sound.wav of the folder
    std::string backup;       // the old sound's copy this made; "" when none
    bool marked = false;      // backup is the empty mark: there was no sound before
    FileProblem problem;      // what the file layer said
    bool Done() const { return outcome == PlacedOutcome::Placed || outcome == PlacedOutcome::AlreadyThere; }
};

// Carries the plan out in the simulator folder: the old sound kept beside
// it; nothing changed on a refusal. The sound in place as its own source is
// replaced only by a conversion (a copy of it would be itself).
SoundPlaced PutSoundInPlace(const std::string& folder, const SoundPlan& plan);

// Whether path names the gauge's sound of the simulator folder, under any
// spelling, there or not.
bool IsGaugeSoundOf(const std::string& folder, const std::string& path);
