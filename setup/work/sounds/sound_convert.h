// make-sound's conversion into memory, as data: the file's bytes and what
// they are made of, or why no sound the gauge plays can be made from it.
// It is made from a check (sound_check.h), whose samples it shapes, and
// never reads the file itself.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_codec.h"
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_samples.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

// What was read of IN (SoundRead), and what goes out: 16-bit PCM of
// IN's channels (mixed down to stereo) at IN's rate.
struct SoundConversion : SoundRead {
    SoundCheck unread;          // Unread: the reader's refusal
    uint32_t outFrames = 0;     // at most 0.7 s of them
    std::string wav;            // the whole file

    SoundOptions options;       // as asked
    SoundVolume volume = {SoundVolumeFate::Unchanged, 100};
    SoundStart start = {};      // of the sound as decoded, before any cut
    uint32_t startCutFrames = 0;  // frames of leading silence cut
    SoundLevel level = {};      // of what goes out

    bool Made() const { return refusal == ConvertRefusal::None; }
    // Cut at its end: IN goes on past what goes out.
    bool Cut() const { return SoundCutAtEnd(*this, startCutFrames, outFrames); }
    bool DecodedPart() const { return decodedPart; }
};

// The conversion of a checked sound, from the samples its check read.
SoundConversion ConvertCheckedSound(const SoundCheck& check, const SoundOptions& options = {});
// The same of a file, checked here.
SoundConversion ConvertSound(const std::string& in, const SoundOptions& options = {});
