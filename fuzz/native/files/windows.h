// The few platform types and file calls Mp3ReadFile makes, declared as
// the platform declares them, for its native fuzz target only: this folder
// stands in for the platform's headers there, and memory_file.cpp carries
// the calls out over a file in memory. Sizes as on 32-bit Windows.
#pragma once

#include <cstdint>

typedef uint8_t BYTE;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int BOOL;
typedef void* HANDLE;
typedef void* LPVOID;
typedef LONG* PLONG;
typedef DWORD* LPDWORD;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(intptr_t(-1)))
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

HANDLE CreateFileA(const char* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                   HANDLE pattern);
DWORD GetFileSize(HANDLE file, LPDWORD high);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG high, DWORD method);
BOOL ReadFile(HANDLE file, LPVOID to, DWORD bytes, LPDWORD got, void* overlapped);
BOOL CloseHandle(HANDLE file);
