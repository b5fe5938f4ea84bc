// A checked sound's plan at a volume: what Put it in place and make-sound do
// with it (copy it as it is, convert it, or refuse it), the file a
// conversion makes, and what is said of the sound at that volume. A plan is
// made from its check's samples and refers to that check: the plans at every
// volume share one check, and no file is read again.
#pragma once

#include "setup/work/sounds/convert_refusal.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_shape.h"

#include <memory>
#include <string>
#include <vector>

// A check made once and shared by the plans made from it.
using CheckedSound = std::shared_ptr<const SoundCheck>;
CheckedSound CheckSoundOnce(const std::string& path);

enum class SoundPlanKind {
    Copy,     // the gauge plays the file as it is
    Convert,  // make-sound's conversion of it, held in wav
    Refuse,   // neither: refusal says why
};

struct SoundPlan {
    CheckedSound check;  // what it is planned from; its file is the plan's source
    SoundOptions options;  // as asked
    SoundPlanKind kind = SoundPlanKind::Refuse;
    // Refuse: why no sound the gauge plays is made (the samples' refusal,
    // else the shaping's); None for a sound in place the gauge is silent
    // with (PlanSoundInPlace).
    ConvertRefusal refusal = ConvertRefusal::None;
    // Convert, and a refusal of the shaping: what goes out (its samples
    // moved into wav).
    ShapedSound shaped;
    std::string wav;  // Convert: the whole file, 16-bit PCM of the samples' channels and rate
    // What is said of the sound as the plan has it: at a volume (scaled or
    // limited) its level is that of what goes out, else the check's; a late
    // start the plan cuts is not said.
    bool atVolume = false;
    SoundLevel level = {};
    std::vector<SoundNote> notes;

    // Convert: what goes out ends before the sound does.
    bool Cut() const;
};

// Copy only when the gauge plays the file as it is AND the options change
// nothing in it (volume 100, and no leading silence to cut, or keepStart);
// otherwise Convert (with options) or Refuse.
SoundPlan PlanSound(const CheckedSound& check, const SoundOptions& options = {});
// make-sound's plan: always its conversion (Convert or Refuse).
SoundPlan PlanConversion(const CheckedSound& check, const SoundOptions& options = {});
// The sound in place at a volume, for Play and Put it in place: only its
// loudness is changed (its start kept). One the gauge does not play is
// refused as it is: Play plays nothing of it, and nothing is written.
SoundPlan PlanSoundInPlace(const CheckedSound& check, double volumePercent);
