// The input of the format record's targets: two bytes (little-endian)
// saying how long the stored format chunk is, the chunk, then the data. The
// record is laid out as the wave reader gives it: the stored 16 bytes,
// cbSize (0 for PCM) and that many extra bytes, zero where the chunk runs
// out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// False when the input holds no whole 16-byte record.
bool SplitInput(const uint8_t* data, size_t size, std::vector<uint8_t>& record, std::vector<uint8_t>& samples);
