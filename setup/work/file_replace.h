// Reading a file whole, and replacing it with new contents in one step after
// a backup beside it, so that a crash or a full disk leaves either the old
// file or the new one.
#pragma once

#include <string>

// Why a file cannot be read, written or replaced, as a value: each caller
// words it (FileProblemWords), and a face tells one refusal from another
// by its value, never by its words.
enum class FileRefusal {
    None,
    ReadOnly,  // its read-only attribute is set
    Platform,  // the platform refused a step: see step and error
};
enum class FileStep {
    Open,     // opening or reading the file itself
    Backup,   // writing the backup beside it
    Scratch,  // writing the new contents beside it
    Replace,  // moving the new contents over the old file
    Place,    // moving the new contents to where no file was
};
struct FileProblem {
    FileRefusal refusal = FileRefusal::None;
    FileStep step = FileStep::Open;
    unsigned long error = 0;  // the platform's code, for Platform
};
// "it is read-only", "cannot make a backup beside it: the disk is full".
std::string FileProblemWords(const FileProblem& problem);

// False with *problem ("no such file", "access denied").
bool ReadWholeFile(const std::string& path, std::string* bytes, FileProblem* problem);

// Whether the file could be opened for writing (not read-only, not locked).
bool FileCanBeWritten(const std::string& path, FileProblem* problem);

// Writes `original` to the first free name of path.bak, path.bak2, ...
// (never over an existing file), then `contents` to a new file beside it,
// and moves that over path in one step. On failure every file it made is
// gone again and path is untouched.
bool ReplaceWithBackup(const std::string& path, const std::string& original, const std::string& contents,
                       std::string* backupPath, FileProblem* problem);

// Writes contents to a new file beside path and moves it there in one step.
bool WriteInOneStep(const std::string& path, const std::string& contents, FileProblem* problem);

// The same file under any spelling: the same full path (Windows' names
// ignore case), or the same file on the same volume (links, short names).
bool SameFile(const std::string& a, const std::string& b);
// The full, long form of a path.
std::string FullPath(const std::string& path);

// The platform's reason for an error code, in a few words.
std::string ErrorWords(unsigned long error);
