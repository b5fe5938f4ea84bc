// The simulator folder: a program started from Explorer or by its full path
// runs in whatever folder that was, but sits where the ZIP was unpacked.
// The choice is made once, so that no item of a run comes from the other.
#include "setup/work/sim_folder.h"

#include "setup/work/file_replace.h"
#include "setup/work/paths.h"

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

namespace {

struct Choice {
    std::string folder;
    RunFolderChoice chosen;
};

Choice Choose()
{
    const std::string own = ProgramFolder();
    const std::string current = CurrentFolder();
    const bool ownIsSimulator = IsSimulatorFolder(own);
    if (IsSimulatorFolder("")) {
        const bool same = SameFile(own, current);
        return {"", {!same && ownIsSimulator ? FolderTaken::Current : FolderTaken::NoChoice, own, current}};
    }
    if (ownIsSimulator && !SameFile(own, current))
        return {own, {FolderTaken::Own, own, current}};
    return {"", {FolderTaken::NoChoice, own, current}};
}

const Choice& TheChoice()
{
    static const Choice choice = Choose();
    return choice;
}

}  // namespace

const std::string& RunSimulatorFolder()
{
    return TheChoice().folder;
}

std::string RunSimulatorFolderPath()
{
    return RunSimulatorFolder().empty() ? CurrentFolder() : RunSimulatorFolder();
}

const RunFolderChoice& RunFolderChosen()
{
    return TheChoice().chosen;
}
