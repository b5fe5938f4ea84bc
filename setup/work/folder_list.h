// Listing a folder's entries, and joining names to folders, the way the
// platform writes paths.
#pragma once

#include <string>
#include <vector>

std::string JoinPath(const std::string& folder, const std::string& name);
// The folder a path names its file in: up to its last \ or /, or "".
std::string FolderOf(const std::string& path);

// The names (not paths) in `folder` matching `pattern` ("Panel*"), folders
// only or files only, in the platform's order; "." and ".." left out.
std::vector<std::string> FolderEntries(const std::string& folder, const char* pattern, bool folders);

bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);
