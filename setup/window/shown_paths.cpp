// How the window shows paths: relative to the simulator folder.
#include "setup/window/shown_paths.h"
#include "setup/window/window_state.h"

#include <windows.h>

namespace setup_window {

// A path as the list and the log name it: relative to the simulator folder.
std::string ShownPath(const std::string& path)
{
    const std::string prefix = window.folder + "\\";
    return !window.folder.empty() && path.size() > prefix.size() &&
                   lstrcmpiA(path.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0
               ? path.substr(prefix.size())
               : path;
}

// Paths as the console prints them in the simulator folder: relative to it.
std::string ShownPaths(std::string line)
{
    if (window.folder.empty())
        return line;
    const std::string prefix = window.folder + "\\";
    for (size_t at; (at = line.find(prefix)) != std::string::npos;)
        line.erase(at, prefix.size());
    return line;
}

} // namespace setup_window
