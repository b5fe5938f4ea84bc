// Paths as the platform writes them: joined, split, their full form,
// whether two name one file or folder, and what is there.
#include "setup/work/paths.h"

#include <windows.h>

// Builds and takes apart path strings, and asks Windows about what they name. The comparisons
// build on each other: SameFile first tries SamePath, which compares FullPath results, and only
// then opens both paths. Nothing is kept between calls, so each answer holds only for that moment.
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder == ".")
        return name;
    const char last = folder.back();
    return last == '\\' || last == '/' || last == ':' ? folder + name : folder + "\\" + name;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    // A bare "a.wav" gives "", which JoinPath takes as the current folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH * 2];
    char* name = nullptr;
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, &name);
    if (n == 0 || n >= sizeof full)
        return path;
    char longer[MAX_PATH * 2];
    const DWORD m = GetLongPathNameA(full, longer, sizeof longer);
    // The long form needs an existing path; for one not yet made, the full form stands.
    return m > 0 && m < sizeof longer ? std::string(longer) : std::string(full);
}

namespace {

bool Identity(const std::string& path, BY_HANDLE_FILE_INFORMATION& info)
{
    // Access 0 reads no contents, and backup semantics are what let a folder be opened.
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    return ok;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b)
{
    // Equal spellings match even where nothing exists to open.
    if (SamePath(a, b))
        return true;
    BY_HANDLE_FILE_INFORMATION x, y;
    // A file index is unique only within its volume.
    return Identity(a, x) && Identity(b, y) && x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
           x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

bool SamePath(const std::string& a, const std::string& b)
{
    return lstrcmpiA(FullPath(a).c_str(), FullPath(b).c_str()) == 0;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so alone the folder test would pass a missing
    // path.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
