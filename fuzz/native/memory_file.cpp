// The platform's file calls over the file MemoryFileServe names, as
// Windows documents them: a pointer set past the end succeeds and a read
// there gives nothing; a negative position fails. Only what Mp3ReadFile
// calls, for its native fuzz target.
#include "fuzz/native/memory_file.h"

#include <windows.h>

#include <cstring>

namespace {

const uint8_t* head = nullptr;
const uint8_t* tail = nullptr;
size_t headSize = 0, tailSize = 0;
uint32_t gap = 0;
int openFiles = 0;

struct MemoryFile {
    uint64_t position;
};
MemoryFile theFile;

uint64_t Size()
{
    return uint64_t(headSize) + gap + tailSize;
}

// Copies bytes of the file from at: of the head, the gap, then the tail.
void CopyOut(uint64_t at, uint8_t* to, size_t bytes)
{
    while (bytes > 0) {
        size_t n;
        if (at < headSize) {
            n = headSize - size_t(at) < bytes ? headSize - size_t(at) : bytes;
            std::memcpy(to, head + at, n);
        } else if (at < headSize + uint64_t(gap)) {
            const uint64_t rest = headSize + uint64_t(gap) - at;
            n = rest < bytes ? size_t(rest) : bytes;
            std::memset(to, 0, n);
        } else {
            n = bytes;
            std::memcpy(to, tail + (at - headSize - gap), n);
        }
        at += n;
        to += n;
        bytes -= n;
    }
}

}  // namespace

void MemoryFileServe(const uint8_t* h, size_t hSize, uint32_t g, const uint8_t* t, size_t tSize)
{
    head = h;
    headSize = hSize;
    gap = g;
    tail = t;
    tailSize = tSize;
}

int MemoryFileOpenFiles()
{
    return openFiles;
}

HANDLE CreateFileA(const char*, DWORD, DWORD, void*, DWORD, DWORD, HANDLE)
{
    ++openFiles;
    theFile.position = 0;
    return &theFile;
}

DWORD GetFileSize(HANDLE, LPDWORD high)
{
    if (high)
        *high = DWORD(Size() >> 32);
    return DWORD(Size());
}

DWORD SetFilePointer(HANDLE file, LONG distance, PLONG high, DWORD method)
{
    if (high != nullptr || method != FILE_BEGIN || distance < 0)
        return INVALID_SET_FILE_POINTER;
    static_cast<MemoryFile*>(file)->position = uint64_t(distance);
    return DWORD(distance);
}

BOOL ReadFile(HANDLE file, LPVOID to, DWORD bytes, LPDWORD got, void*)
{
    MemoryFile* f = static_cast<MemoryFile*>(file);
    const uint64_t size = Size();
    const uint64_t rest = f->position < size ? size - f->position : 0;
    const DWORD n = rest < bytes ? DWORD(rest) : bytes;
    CopyOut(f->position, static_cast<uint8_t*>(to), n);
    f->position += n;
    *got = n;
    return 1;
}

BOOL CloseHandle(HANDLE)
{
    --openFiles;
    return 1;
}
