// How the window shows paths: relative to the simulator folder, as the
// console prints them there.
#pragma once

#include <string>

namespace setup_window {

// A path as the list and the log name it.
std::string ShownPath(const std::string& path);
// Every path in the simulator folder within a line, as the console prints it.
std::string ShownPaths(std::string line);

} // namespace setup_window
