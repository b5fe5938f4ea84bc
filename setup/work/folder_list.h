// Listing a folder's entries, the names near a missing one, and the names
// this PC cannot spell.
#pragma once

#include "setup/work/paths.h"

#include <string>
#include <vector>

// The names (not paths) in `folder` matching `pattern` ("Panel*"), folders
// only or files only; "." and ".." left out.
struct FolderListing {
    std::vector<std::string> names;  // sorted
    // Names with letters outside the ANSI code page, as the ...A functions
    // give them ("??-52" for "Як-52" on a Western PC): no ...A function, and
    // so neither this program nor the simulator, opens them. Sorted.
    std::vector<std::string> unspellable;
};
FolderListing ListFolder(const std::string& folder, const char* pattern, bool folders);
// Its names alone.
std::vector<std::string> FolderEntries(const std::string& folder, const char* pattern, bool folders);

// Whether a path that is not there is one whose name this PC cannot spell,
// as such a name reaches the program ("Aircraft\??-52"): *named is the path
// up to that folder or file.
bool NameCannotBeSpelled(const std::string& path, std::string* named);

// Up to three folder names near the first part of path that is not there,
// in the folder it was looked for in, nearest first: by edit distance,
// ignoring case and spaces, at most a third of its letters (two at least) off ("Cesna 172" finds "Cessna 172II").
std::vector<std::string> NearNames(const std::string& path);
