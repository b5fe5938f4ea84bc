// The kind of what the work found (done, a warning, a problem) and what it
// advises, as values: the words layer makes its findings of them
// (setup/words/finding_words.h). The work never decides where a finding
// goes: the console picks its stream from the kind and the command, the
// window adds it to its log.
#pragma once

enum class FindingKind {
    Done,     // done, or found as it should be
    Warning,  // done or found, with something to look at
    Problem,  // refused, or found in the way of the trim sound
};

// What a finding advises, after its text and "; ". Where a face's own
// command or button does the work, that face words it; the rest is worded
// once for both (finding_words.h).
enum class Advice {
    None,
    ConvertSound,        // a sound the gauge plays can be made from it
    AddGauge,            // put the gauge on a panel (file: the Aircraft folder)
    ExportPcm16,         // from a sound editor, as the gauge plays it
    ExportPcmToConvert,  // from a sound editor, as the conversion takes it
    Resample,            // to a rate the gauge plays
    ChangeVolume,        // the face's volume (make-sound --volume, the window's control) makes it right
    CutStart,            // the face's conversion cuts the silence before the sound starts
    RunAsAdministrator,  // Windows lets only an administrator write there: the program run so
    UpdateGauge,         // the gauge module is older than this program's release
    GaugesOwnSetup,      // the gauge module is newer: its own release's setup program
};
