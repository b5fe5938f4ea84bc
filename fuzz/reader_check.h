// One mutant through the real wave reader, served from memory, against the
// model: every step's result, the format record, each read's bytes, counter
// and the cksize left, and nothing left open or allocated.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testrig/mutate.h"

// Appends one line per field on which the reader and the model differ.
// readSeed chooses the counts of the reads. Returns the step that ended
// the reader's run: the open, the data search, or the last read.
std::string CheckReader(const Bytes& file, uint64_t readSeed, std::vector<std::string>& differences);

std::string HexWord(uint32_t value);
