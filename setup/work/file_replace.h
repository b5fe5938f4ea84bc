// Reading a file whole, and replacing it with new contents in one step after
// a backup beside it, so that a crash or a full disk leaves either the old
// file or the new one.
#pragma once

#include "setup/work/paths.h"

#include <string>

// Why a file cannot be read, written or replaced, as a value: the words
// layer words it (file_words.h), and a face tells one refusal from another
// by its value, never by its words.
enum class FileRefusal {
    None,
    ReadOnly,      // its read-only attribute is set
    IsFolder,      // the name is a folder's
    NoSuchFolder,  // the folder it goes in is not there
    Platform,      // the platform refused a step: see step and error
    AdminOnly,     // Windows lets only an administrator write there (file_refusal.h)
    TooLarge,      // larger than the reader takes: see error, the most in bytes
};
enum class FileStep {
    Open,     // opening or reading the file itself
    Backup,   // writing the backup beside it
    Scratch,  // writing the new contents beside it
    Replace,  // moving the new contents over the old file
    Place,    // moving the new contents to where no file was
    Delete,   // deleting it, or putting its backup back
};
struct FileProblem {
    FileRefusal refusal = FileRefusal::None;
    FileStep step = FileStep::Open;
    unsigned long error = 0;  // the platform's code, for Platform
};
// False with *problem ("no such file", "access denied"); a file larger than
// mostBytes (0: any size) is refused before a byte of it is read.
bool ReadWholeFile(const std::string& path, std::string* bytes, FileProblem* problem, unsigned long mostBytes = 0);
// Its first count bytes, or all of a shorter file.
bool ReadFileStart(const std::string& path, unsigned long count, std::string* bytes, FileProblem* problem);

// Whether the file could be opened for writing (not read-only, not locked).
bool FileCanBeWritten(const std::string& path, FileProblem* problem);

// The one whole-file write. contents go to a scratch file beside path (the
// first free name of path.new, path.new2, ...), flushed, and are moved over
// path in one step. With `original`, those bytes first go to path.bak when
// there is none: the one backup, the file before this program first changed
// it, never overwritten and never followed by a second (*backupPath names it
// when this write made it, else is ""). A folder or a read-only file at path
// is refused before anything is written. On failure every file it made is
// gone again and path is untouched.
bool WriteWholeFile(const std::string& path, const std::string& contents, FileProblem* problem,
                    const std::string* original = nullptr, std::string* backupPath = nullptr);
// The name of that one backup: path.bak.
std::string BackupOf(const std::string& path);

// Deletes a file of ours; a read-only one is refused, as Windows refuses it.
bool DeleteOwnFile(const std::string& path, FileProblem* problem);
// Moves path.bak back over path in one step: the file as it was before this
// program first changed it, and no backup left. A read-only path is refused.
bool PutBackBackup(const std::string& path, FileProblem* problem);
