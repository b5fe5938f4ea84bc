// Taking the gauge off every panel of a simulator folder at once, and for
// uninstall also the files the release and this program put in: what each
// step did, as values, and what is left behind.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/panels/panel_edit.h"

#include <string>
#include <vector>

// What became of one of the gauge's own files.
enum class FileFate {
    NotThere,  // nothing to do
    Deleted,
    PutBack,   // its backup, the file before this program first changed it, moved back over it
    Refused,   // left as it was: problem
    NotOurs,   // left as it is: the sound, with no gauge module beside it (an uninstall before put it back)
};
struct OwnFile {
    std::string path;
    FileFate fate = FileFate::NotThere;
    FileProblem problem;
};

// What is left once the gauge is gone.
enum class LeftKind {
    PanelBackup,   // a panel's backup, the panel before this program first changed it
    SoundBackup,   // the sound's backup, when the sound could not be put back
    SetupProgram,  // this program
};
struct LeftFile {
    LeftKind kind;
    std::string path;
};

struct GaugeRemoval {
    std::vector<PanelChange> panels;  // each panel that had the gauge, a shared one once
    bool filesToo = false;            // uninstall: gauge and sound below were dealt with
    OwnFile gauge;                    // Gauges\VELK_Trim_Sound.gau
    OwnFile sound;                    // Sound\VELK_Trim_Sound.wav
    std::vector<LeftFile> left;
    // Something was refused: a panel, a file.
    bool AnyRefused() const;
};

// remove --all: the gauge off every aircraft panel of FOLDER ("" the
// current one) that has it; a refusal on one does not stop the others.
GaugeRemoval RemoveFromEveryPanel(const std::string& folder);
// uninstall: that, then the gauge module deleted and, where there was one,
// the sound in place deleted, or the sound there before it put back from
// its backup. Without the module the sound is left alone: the release is
// gone already, and the sound there is the pilot's.
GaugeRemoval Uninstall(const std::string& folder);
