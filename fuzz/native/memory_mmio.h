// The bytes that the native mmio calls (memory_mmio.cpp) serve: every
// mmioOpenA opens these, whatever the name.
#pragma once

#include <cstddef>
#include <cstdint>

void MemoryMmioServe(const uint8_t* bytes, size_t size);
// Opens minus closes so far.
int MemoryMmioOpenFiles();
