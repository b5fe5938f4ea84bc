// The setup program's window, opened when it is started without a command
// (a double-click) or with only a sound file (one dropped on its icon).
#pragma once

#include <string>

// sound: a WAV file to offer as the gauge's sound, or "". Returns the exit
// code when the window is closed.
// folder: the simulator folder it works on, or "" to find it (sim_folder.h).
// problem: what was wrong with the arguments it was started with, said in its log.
int RunSetupWindow(const std::string& sound, const std::string& folder = "", const std::string& problem = "");

// Whether the program has its console to itself: started from Explorer (a
// double-click, a drop on its icon), not from a command prompt.
bool StartedFromExplorer();

// Whether the command line is one sound file alone, as Explorer passes a
// file dropped on the program's icon.
bool IsDroppedSound(int argc, char** argv);
// Whether the command line is one simulator folder alone: the window on
// it, as Run as administrator starts it again (or a folder dropped on the icon).
bool IsSimulatorFolderArgument(int argc, char** argv);

