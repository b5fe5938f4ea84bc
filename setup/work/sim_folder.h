// Which simulator folder the program works on: the current folder, or the
// program's own folder, where the ZIP put it.
#pragma once

#include <string>

// The folder of VELK_Trim_Sound_Setup.exe, as a full path.
std::string ProgramFolder();
std::string CurrentFolder();

// A simulator folder holds the Aircraft folder with the aircraft's panels.
bool IsSimulatorFolder(const std::string& folder);

// For the console: "" (the current folder) when it is a simulator folder or
// the program's own folder is not one either; else the program's folder.
std::string ConsoleSimulatorFolder();
// The line that says the program's folder is used instead of the current one.
std::string UsingFolderLine(const std::string& folder);

// For the window: the program's own folder when it is a simulator folder,
// else the current one when it is, else "" (the user picks one).
std::string WindowSimulatorFolder();
