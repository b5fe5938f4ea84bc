// Backup and one-step replace: each new file is made with CREATE_NEW so
// that nothing existing is overwritten, flushed to disk, and the new
// contents are moved over the old file with MoveFileExA, which replaces it
// in one step.
#include "setup/work/file_replace.h"
#include "setup/work/file_refusal.h"

#include <windows.h>

#include <string>

// Unlike WriteRefused, this never asks about elevation, so reading, deleting and putting back a
// backup do not report AdminOnly.
static FileProblem Refused(FileStep step, DWORD error)
{
    return {FileRefusal::Platform, step, error};
}

namespace {

// Closes the handle however the read ends, a thrown bad_alloc included.
struct OpenFileHandle {
    HANDLE handle;
    ~OpenFileHandle() { CloseHandle(handle); }
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, FileProblem* problem, unsigned long mostBytes)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *problem = Refused(FileStep::Open, GetLastError());
        return false;
    }
    const OpenFileHandle open{file};
    bytes->clear();
    if (mostBytes > 0) {
        LARGE_INTEGER size;
        if (!GetFileSizeEx(file, &size)) {
            *problem = Refused(FileStep::Open, GetLastError());
            return false;
        }
        if (size.QuadPart > LONGLONG(mostBytes)) {
            *problem = {FileRefusal::TooLarge, FileStep::Open, mostBytes};
            return false;
        }
    }
    char chunk[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0) {
        if (mostBytes > 0 && bytes->size() + got > mostBytes) {
            *problem = {FileRefusal::TooLarge, FileStep::Open, mostBytes};
            return false;
        }
        bytes->append(chunk, got);
    }
    if (!ok)
        *problem = Refused(FileStep::Open, GetLastError());
    return ok;
}

bool ReadFileStart(const std::string& path, unsigned long count, std::string* bytes, FileProblem* problem)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *problem = Refused(FileStep::Open, GetLastError());
        return false;
    }
    const OpenFileHandle open{file};
    bytes->assign(count, '\0');
    DWORD got = 0;
    if (!ReadFile(file, &(*bytes)[0], DWORD(count), &got, nullptr)) {
        *problem = Refused(FileStep::Open, GetLastError());
        return false;
    }
    bytes->resize(got);
    return true;
}

// The one read-only rule: Wine's MoveFileEx replaces a read-only file,
// Windows' does not, so this program never writes over one anywhere.
static bool ReadOnly(const std::string& path, FileProblem* problem)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // Nothing at this path is no refusal here: a new file may go there, and callers that need one
    // fail at their own next step.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    // Folders are tested first, since a folder can carry the read-only attribute as well.
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        *problem = {FileRefusal::IsFolder, FileStep::Open, 0};
    else if (attributes & FILE_ATTRIBUTE_READONLY)
        *problem = {FileRefusal::ReadOnly, FileStep::Open, 0};
    else
        return false;
    return true;
}

bool FileCanBeWritten(const std::string& path, FileProblem* problem)
{
    if (ReadOnly(path, problem))
        return false;
    // OPEN_EXISTING neither creates nor empties the file, so this only tries. The answer holds for
    // this moment; a later write can still be refused.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *problem = WriteRefused(FileStep::Open, GetLastError());
        return false;
    }
    CloseHandle(file);
    return true;
}

namespace {

// Makes a file of the first free name of base + suffix, base + suffix + "2", ...
// and writes all of `bytes` to it, flushed.
bool WriteNewFile(const std::string& base, const char* suffix, const std::string& bytes, std::string* made,
                  DWORD* error)
{
    for (int n = 1; n < 1000; ++n) {
        const std::string name = base + suffix + (n == 1 ? std::string() : std::to_string(n));
        // CREATE_NEW tests that the name is free and takes it in one call, so no other program can
        // slip in between.
        HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            *error = GetLastError();
            // Only a taken name leads on to the next one, up to suffix 999; an error such as a
            // missing folder ends the search.
            if (*error == ERROR_FILE_EXISTS || *error == ERROR_ALREADY_EXISTS)
                continue;
            return false;
        }
        *made = name;
        DWORD written = 0;
        bool ok = true;
        // With no bytes WriteFile is skipped and written stays 0, which equals the size, so an
        // empty file is still flushed and counts as made.
        if (!bytes.empty() && !WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr)) {
            ok = false;
            *error = GetLastError();
        } else if (written != bytes.size()) {
            ok = false;
            *error = ERROR_DISK_FULL;
        } else if (!FlushFileBuffers(file)) {
            ok = false;
            *error = GetLastError();
        }
        CloseHandle(file);
        // The delete must follow CloseHandle, because the file was opened without sharing and
        // cannot be deleted while that handle is open.
        if (!ok)
            DeleteFileA(name.c_str());
        return ok;
    }
    *error = ERROR_FILE_EXISTS;
    return false;
}

} // namespace

bool WriteWholeFile(const std::string& path, const std::string& contents, FileProblem* problem,
                    const std::string* original, std::string* backupPath)
{
    if (ReadOnly(path, problem))
        return false;
    // Asked before the move, after which a file is there either way. It decides between Replace
    // and Place, and WriteRefused never turns Replace into AdminOnly.
    const bool replacing = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    DWORD error = 0;
    std::string backup;
    // With a path.bak already there, backup stays "". The clean-ups below rely on that to delete
    // only a backup made by this call.
    const bool backingUp = original != nullptr && GetFileAttributesA(BackupOf(path).c_str()) == INVALID_FILE_ATTRIBUTES;
    if (backingUp && !WriteNewFile(path, ".bak", *original, &backup, &error)) {
        *problem = WriteRefused(FileStep::Backup, error);
        return false;
    }
    std::string fresh;
    if (!WriteNewFile(path, ".new", contents, &fresh, &error)) {
        if (!backup.empty())
            DeleteFileA(backup.c_str());
        *problem = error == ERROR_PATH_NOT_FOUND ? FileProblem{FileRefusal::NoSuchFolder, FileStep::Scratch, error}
                                                 : WriteRefused(FileStep::Scratch, error);
        return false;
    }
    // The scratch file lies in the same folder, so this is a rename and not a copy. Write-through
    // returns only once the move is on disk.
    if (!MoveFileExA(fresh.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *problem = WriteRefused(replacing ? FileStep::Replace : FileStep::Place, GetLastError());
        // Deleted only after GetLastError was read above, since this call can change the code.
        DeleteFileA(fresh.c_str());
        if (!backup.empty())
            DeleteFileA(backup.c_str());
        return false;
    }
    if (backupPath != nullptr)
        *backupPath = backup;
    return true;
}

std::string BackupOf(const std::string& path)
{
    // Must stay the same suffix that WriteWholeFile gives WriteNewFile, or existing backups would
    // not be found.
    return path + ".bak";
}

bool DeleteOwnFile(const std::string& path, FileProblem* problem)
{
    if (ReadOnly(path, problem))
        return false;
    // A missing file passes ReadOnly and is refused here, as "cannot delete it: no such file or
    // folder".
    if (!DeleteFileA(path.c_str())) {
        *problem = Refused(FileStep::Delete, GetLastError());
        return false;
    }
    return true;
}

bool PutBackBackup(const std::string& path, FileProblem* problem)
{
    if (ReadOnly(path, problem))
        return false;
    // Moving frees the name path.bak, so the next WriteWholeFile given an original makes a new
    // backup. With no backup there the move fails and path is left as it was.
    if (!MoveFileExA(BackupOf(path).c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *problem = Refused(FileStep::Delete, GetLastError());
        return false;
    }
    return true;
}
