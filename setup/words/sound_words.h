// What check-sound and make-sound say of a sound, for both faces: the
// check's verdict and notes, the conversion and why one was refused.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/findings.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_convert.h"

#include <string>
#include <vector>

// What check-sound says after "FILE: ", without its advice: "plays 0.38 s
// of 16-bit mono 22050 Hz PCM, then 0.32 s of silence".
std::string SoundVerdictWords(const SoundCheck& check);
// Why the wave reader refused the file, as make-sound says it: "no format
// chunk" (the verdict without its "silent: ").
std::string SoundUnreadWords(const SoundCheck& check);
// "a sample rate of 50 Hz; the gauge plays 100 to 200000 Hz only".
std::string SoundRateWords(DWORD rate);
// The check's verdict as a finding about its file: done when audible, else
// a problem, with its advice as a value.
Finding SoundCheckFinding(const SoundCheck& check);
// At a volume a face names ("at 60 %"), the level said is the sound's at
// that volume, as a plan's conversion measured it.
struct SoundLevelAtVolume {
    SoundLevel level;
    std::string volume;
};
// A note's words: "the part the gauge plays peaks at -6.0 dBFS", "starts
// after 0.20 s of silence: the gauge plays it that late", "at 60 % it peaks
// at -10.4 dBFS"; as said after "FILE: ", or, for a line of its own, as a
// sentence ("The part ...").
enum class NoteForm { AfterFile, Sentence };
std::string SoundNoteWords(const SoundCheck& check, const SoundNote& note, NoteForm form,
                           const SoundLevelAtVolume* atVolume = nullptr);

// "0.38 s of 16-bit mono 22050 Hz PCM from 1-channel 24-bit PCM (format tag 1)",
// then what was done beyond that: ", 0.20 s of silence at the start cut, at 60 % volume".
std::string ConversionWords(const SoundConversion& conversion);
// Why it was refused, as make-sound says it of IN.
Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& conversion);
// make-sound's findings of IN: a data chunk that announces more than the
// file holds, and a refusal.
void SayConversion(const std::string& in, const SoundConversion& conversion, Findings& said);
// Why OUT was not written, as make-sound says it.
std::string NotWrittenWords(const FileProblem& problem);
