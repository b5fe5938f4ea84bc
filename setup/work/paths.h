// Paths as the platform writes them: joined, split, their full form,
// whether two name one file or folder, and what is there.
#pragma once

#include <string>

std::string JoinPath(const std::string& folder, const std::string& name);
// The folder a path names its file in: up to its last \ or /, or "".
std::string FolderOf(const std::string& path);

// The full, long form of a path.
std::string FullPath(const std::string& path);
// The same full path (Windows' names ignore case).
bool SamePath(const std::string& a, const std::string& b);
// The same file under any spelling: the same full path, or the same file
// on the same volume (links, short names).
bool SameFile(const std::string& a, const std::string& b);

bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
