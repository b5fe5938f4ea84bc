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
// What the first line says of that choice where the current folder and the
// program's own differ and both could be meant; "" where there was nothing
// to choose.
std::string RunFolderLine();
