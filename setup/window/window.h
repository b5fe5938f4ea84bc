// The setup program's window, opened when it is started without a command
// (a double-click) or with only a sound file (one dropped on its icon).
#pragma once

#include <string>

// sound: a WAV file to offer as the gauge's sound, or "". Returns the exit
// code when the window is closed.
int RunSetupWindow(const std::string& sound);

// Whether the command line is one sound file alone, as Explorer passes a
// file dropped on the program's icon.
bool IsDroppedSound(int argc, char** argv);
