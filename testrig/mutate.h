// Seeded, structure-aware mutants of the seed files: chunk ids, chunk sizes
// and format fields set to the values that catch position arithmetic, cuts,
// deletions, insertions, duplicates and splices of two files. A case's
// mutant depends only on the seed and the case's number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// splitmix64: small, fast and the same everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    uint32_t Below(uint32_t bound);  // 0 .. bound-1; bound > 0
    bool OneIn(uint32_t n) { return Below(n) == 0; }

private:
    uint64_t state_;
};

uint64_t CaseSeed(uint64_t seed, uint64_t caseNumber, uint64_t stream);

struct Mutant {
    Bytes bytes;
    std::string recipe;  // the seed file and each mutation, for the report
};

Mutant MakeMutant(const std::vector<Bytes>& corpus, const std::vector<std::string>& names, uint64_t seed,
                  uint64_t caseNumber);
