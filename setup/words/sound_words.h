// What is said of a sound, for both faces: a check's verdict and notes, a
// plan's (at its volume), its conversion and why one was refused, and what
// putting it in place did.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/words/finding_words.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_plan.h"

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
// A note's words: "the part the gauge plays peaks at -6.0 dBFS", "starts
// after 0.20 s of silence: the gauge plays it that late"; as said after
// "FILE: ", or, for a line of its own, as a sentence ("The part ...").
enum class NoteForm { AfterFile, Sentence };
std::string SoundNoteWords(const SoundCheck& check, const SoundNote& note, NoteForm form);
// A plan's note, at its volume when it has one: "at 60 % it peaks at -10.4 dBFS".
std::string SoundPlanNoteWords(const SoundPlan& plan, const SoundNote& note, NoteForm form);

// "0.38 s of 16-bit mono 22050 Hz PCM from 1-channel 24-bit PCM (format tag 1)",
// then what was done beyond that: ", 0.20 s of silence at the start cut, at 60 % volume".
std::string ConversionWords(const SoundPlan& plan);
// Why a plan refuses its sound, as make-sound says it of IN.
Finding SoundRefusalFinding(const std::string& in, const SoundPlan& plan);
// The same in one line, with its advice.
std::string SoundRefusalWords(const SoundPlan& plan);
// make-sound's findings of IN: a data chunk that announces more than the
// file holds, and a refusal.
void SayConversion(const std::string& in, const SoundPlan& plan, Findings& said);
// Why OUT was not written, as make-sound says it.
std::string NotWrittenWords(const FileProblem& problem);

// What Put it in place will do with an offered sound: "Not in place yet:
// Put it in place converts it to 16-bit mono 22050 Hz PCM at 60 % volume."
std::string SoundPlanWords(const SoundPlan& plan);
// The sound in place at a volume: "Play plays it at 60 % volume; Put it in
// place writes it so."
std::string SoundPlaysAtVolumeWords(const SoundPlan& plan);
// How a face shows a path in a sentence (the window: relative to the
// simulator folder).
using ShowPath = std::string (*)(const std::string& path);
// What Play plays when the plan converts: "FILE, converted as make-sound
// does (...)".
std::string SoundPlayConvertedWords(const SoundPlan& plan, ShowPath shown);
// What putting the plan in place did, each finding naming its file.
Findings SoundPlacedFindings(const SoundPlan& plan, const SoundPlaced& placed, ShowPath shown);
// What the backup a put in place made is: the old sound, or the mark that
// there was none.
std::string BackupWords(const SoundPlaced& placed);
