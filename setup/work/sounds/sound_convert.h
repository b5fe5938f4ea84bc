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

struct SoundConversion {
    ConvertRefusal refusal = ConvertRefusal::Unread;
    SoundCheck unread;          // Unread: the reader's refusal
    std::vector<BYTE> format;   // IN's format record, once read
    DWORD announcedBytes = 0;   // data bytes the data chunk announces, once found
    DWORD heldBytes = 0;        // of them, the bytes the file holds
    DWORD inFrames = 0;         // the frames IN holds (for Codec and Mp3: of the part decoded)
    bool inFramesKnown = true;  // false: IN holds more than was decoded, how much is not known
    WORD channels = 0;          // what goes out: 16-bit PCM of this many channels
    DWORD rate = 0;             // at IN's rate
    DWORD outFrames = 0;        // at most 0.7 s of them
    std::string wav;            // the whole file

    SoundOptions options;               // as asked
    SoundSource source = SoundSource::Pcm;
    SoundFileKind kind = SoundFileKind::Wave;  // IN by its first bytes
    DecodedSound decoded = {};          // Codec and Mp3: the codec's answer (its pcm emptied)
    Mp3File mp3 = {};                   // Mp3: the container's facts (its audio emptied)
    SoundVolume volume = {SoundVolumeFate::Unchanged, 100};
    SoundStart start = {};              // of the sound as decoded, before any cut
    DWORD startCutFrames = 0;           // frames of leading silence cut
    // The codec stopped at damaged data, or decoded far less than the data
    // holds: what goes out is the part before the damage (inFrames of it).
    bool decodedPart = false;
    SoundLevel level = {};              // of what goes out

    bool Made() const { return refusal == ConvertRefusal::None; }
    // Cut at its end: IN goes on past what goes out.
    bool Cut() const { return !inFramesKnown || inFrames > startCutFrames + outFrames; }
    bool DecodedPart() const { return decodedPart; }
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

// The conversion of a checked sound, from the samples its check read.
SoundConversion ConvertCheckedSound(const SoundCheck& check, const SoundOptions& options = {});
// The same of a file, checked here.
SoundConversion ConvertSound(const std::string& in, const SoundOptions& options = {});
// "0.38 s of 16-bit mono 22050 Hz PCM from 1-channel 24-bit PCM (format tag 1)",
// then what was done beyond that: ", 0.20 s of silence at the start cut, at 60 % volume".
std::string ConversionWords(const SoundConversion& conversion);
// Why it was refused, as make-sound says it of IN.
Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& conversion);
// make-sound's findings of IN: a data chunk that announces more than the
// file holds, and a refusal.
void SayConversion(const std::string& in, const SoundConversion& conversion, Findings& said);
