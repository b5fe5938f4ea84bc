// The file the native file calls (memory_file.cpp) serve: every
// CreateFileA opens it, whatever the name. It is head, then gap zero bytes
// that are never held in memory, then tail, so that a file of megabytes
// costs a fuzz input a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>

void MemoryFileServe(const uint8_t* head, size_t headSize, uint32_t gap, const uint8_t* tail, size_t tailSize);
// Opens minus closes so far.
int MemoryFileOpenFiles();
