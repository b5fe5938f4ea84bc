// A multimedia file I/O procedure that serves one file from memory: the
// reader opens "<anything>.FUZ+" and reads the bytes set here, with no disk
// in between. It counts opens and closes, so that a file left open shows.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <vector>

constexpr const char MEMORY_FILE_NAME[] = "mutant.FUZ+";

// Installs the procedure for this process; false if the platform refuses.
bool MemoryIoInstall();
// The bytes every later open serves; kept by the caller while files are open.
void MemoryIoServe(const std::vector<uint8_t>* bytes);
// Opens minus closes so far.
int MemoryIoOpenFiles();
