// The simulator folder: a program started from Explorer or by its full path
// runs in whatever folder that was, but sits where the ZIP was unpacked.
#include "setup/work/sim_folder.h"

#include "setup/work/folder_list.h"

#include <windows.h>

std::string ProgramFolder()
{
    char path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // Zero means the call failed, and a full buffer means the path was cut short; a cut path would
    // name a wrong folder.
    if (n == 0 || n >= sizeof path)
        return CurrentFolder();
    const std::string folder = FolderOf(std::string(path, n));
    return folder.empty() ? CurrentFolder() : folder;
}

std::string CurrentFolder()
{
    char path[MAX_PATH * 2];
    const DWORD n = GetCurrentDirectoryA(sizeof path, path);
    // For a buffer too small the call returns the size it needs, so n must be checked before path
    // is used.
    return n == 0 || n >= sizeof path ? std::string(".") : std::string(path, n);
}

bool IsSimulatorFolder(const std::string& folder)
{
    return IsFolder(JoinPath(folder, "Aircraft"));
}

std::string ConsoleSimulatorFolder()
{
    if (IsSimulatorFolder(""))
        return "";
    const std::string own = ProgramFolder();
    // "" also comes back when neither folder fits, so the caller still has to test the result with
    // IsSimulatorFolder.
    return IsSimulatorFolder(own) ? own : "";
}

std::string UsingFolderLine(const std::string& folder)
{
    return "Using the simulator folder " + folder + " (the program's own; " + CurrentFolder() +
           " has no Aircraft folder)";
}

std::string WindowSimulatorFolder()
{
    // The reverse order of ConsoleSimulatorFolder, and here "" means that neither folder fits.
    const std::string own = ProgramFolder();
    if (IsSimulatorFolder(own))
        return own;
    const std::string current = CurrentFolder();
    return IsSimulatorFolder(current) ? current : "";
}
