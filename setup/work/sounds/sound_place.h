// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// plan, decided once when a sound is offered, and the work that carries it
// out. The plan is data both faces render: copy it as it is, convert it,
// or refuse it, with the check and the conversion behind that choice.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/findings.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"

#include <string>

enum class SoundPlanKind {
    Copy,     // the gauge plays it on Windows as it is
    Convert,  // make-sound's conversion of it, held in conversion.wav
    Refuse,   // neither: conversion.refusal says why
};

struct SoundPlan {
    std::string source;
    SoundCheck check;            // what the gauge does with it as it is
    SoundPlanKind kind = SoundPlanKind::Refuse;
    SoundOptions options;        // as asked
    SoundConversion conversion;  // for Convert and Refuse
};

// Copy only when the gauge plays the file as it is AND the options change
// nothing in it (volume 100, and no leading silence to cut, or keepStart);
// otherwise Convert (with options) or Refuse.
// The plan is made from the check and the samples it read: the file is not
// read again, so that each new volume only shapes those samples anew.
SoundPlan PlanSound(const SoundCheck& check, const SoundOptions& options = {});
// The same of a file, checked here.
SoundPlan PlanSound(const std::string& source, const SoundOptions& options = {});

// What carrying out a plan did, as values the window words.
enum class PlacedOutcome {
    Placed,            // written; backup names the copy of the old sound this made, if any
    AlreadyThere,      // a copy of the sound in place onto itself: nothing changed
    Refused,           // the plan refuses the sound (its conversion says why): nothing changed
    SourceUnreadable,  // the sound to copy cannot be read (problem): nothing changed
    NoSoundFolder,     // the Sound folder cannot be made (problem): nothing changed
    CannotChange,      // the sound in place cannot be replaced (problem): nothing changed
    CannotWrite,       // no sound was in place, and it cannot be written (problem)
};
struct SoundPlaced {
    PlacedOutcome outcome = PlacedOutcome::Refused;
    std::string target;       // the sound in place: Sound\VELK_Trim_Sound.wav of the folder
    std::string soundFolder;  // the Sound folder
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
// make-sound onto the gauge's sound: its conversion of IN (*made), put in
// place as Put it in place puts one, with the same one backup.
SoundPlaced MakeSoundInPlace(const std::string& folder, const std::string& in, const SoundOptions& options,
                             SoundConversion* made);
