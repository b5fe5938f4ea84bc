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
    NotThere,         // nothing to do
    Deleted,          // the module
    DeletedRelease,   // the sound, or its backup: the release's own sound, by its bytes
    DeletedPlaced,    // the sound this program put in place where there was none
    DeletedOverRelease,  // the sound this program put in place over the release's own
    DeletedMark,      // the sound's empty backup, which marks that there was none
    PutBack,          // its backup, the file before this program first changed it, moved back over it
    Refused,          // left as it was: problem
    NotOurs,          // left as it is: a sound neither the release's nor put in place by this program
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
    InstallFile,   // the release's INSTALL file
    LicenceFile,   // the release's LICENSE.txt
    ChangesFile,   // the release's CHANGES.txt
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
    OwnFile soundBackup;              // its .bak, when it held the release's sound or the empty mark
    std::vector<LeftFile> left;       // uninstall: full paths; remove --all: the panels it changed
    // Something was refused: a panel, a file.
    bool AnyRefused() const;
};

// remove --all: the gauge off every aircraft panel of FOLDER ("" the
// current one) that has it; a refusal on one does not stop the others.
GaugeRemoval RemoveFromEveryPanel(const std::string& folder);
// uninstall: that, then the gauge module deleted, and the sound: the one
// there before this program first put one in place put back from its
// backup; else deleted where it is ours (the release's own by its bytes, or
// put in place where the backup's mark says there was none), and such a
// backup with it; else, the pilot's, left as it is. Then what is left:
// every panel backup, the INSTALL files, the program, by full path.
GaugeRemoval Uninstall(const std::string& folder);
