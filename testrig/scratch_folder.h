// A scratch folder of the test's own, made the current directory for the
// test's length and removed after, and the removal of a folder's tree.
#pragma once

#include <windows.h>

#include <string>

// A folder and everything in it, read-only files too.
inline void RemoveFolderTree(const std::string& dir)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string full = dir + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(full);
            } else {
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(dir.c_str());
}

// A fresh folder for one test, made the current directory so that relative
// paths (the sound cue's "Sound\...") resolve inside it; restored on exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        // Test programs start many at once: a temporary file's name, deleted
        // and reused for a folder, can be taken by another one in between.
        // The process id keeps the names apart, and only a folder made here
        // is used.
        static unsigned made = 0;
        for (int tries = 0; tries < 1000; ++tries) {
            path_ = std::string(temp) + "trm" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(made++);
            if (CreateDirectoryA(path_.c_str(), nullptr))
                break;
        }
        GetCurrentDirectoryA(sizeof previous_, previous_);
        SetCurrentDirectoryA(path_.c_str());
        CreateDirectoryA("Sound", nullptr);
    }
    ~ScratchFolder()
    {
        SetCurrentDirectoryA(previous_);
        RemoveFolderTree(path_);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    char previous_[MAX_PATH] = {};
};
