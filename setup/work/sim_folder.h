// Which simulator folder the program works on, decided once a run: the
// current folder, or the program's own folder, where the ZIP put it.
#pragma once

#include <string>

// The folder of VELK_Trim_Sound_Setup.exe, as a full path.
std::string ProgramFolder();
std::string CurrentFolder();

// A simulator folder holds the Aircraft folder with the aircraft's panels.
bool IsSimulatorFolder(const std::string& folder);

// The run's simulator folder: "" (the current folder) when that is one, or
// when the program's own folder is not one either; else the program's own
// folder. Every command and the window take it for every item.
const std::string& RunSimulatorFolder();
// The same as a full path.
std::string RunSimulatorFolderPath();
// That choice where the current folder and the program's own differ and
// both could be meant, which the first line names.
enum class FolderTaken {
    NoChoice,  // there was nothing to choose
    Current,   // the current folder, though the program's own is one too
    Own,       // the program's own folder, the current one being none
};
struct RunFolderChoice {
    FolderTaken taken = FolderTaken::NoChoice;
    std::string own;      // the program's folder
    std::string current;  // the current folder
};
const RunFolderChoice& RunFolderChosen();
