// The .mp3 file read through the platform's file calls (Mp3ReadFile): tags
// skipped by seeks, the region after them read, the ID3v1 trailer beyond a
// read of a long file. The input is one byte choosing a gap of zeros, two
// bytes of the head's length, the head, then the tail: the file is the
// head, the gap and the tail. Read by seeks or from its bytes in memory
// (Mp3ReadBytes), the file must come out the same.
#include "fuzz/native/memory_file.h"
#include "setup/work/sounds/mp3_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Most inputs are the file as it is; some are as long as a read goes, or
// just past it, so that the region read ends before the file does.
constexpr uint32_t GAPS[8] = {0, 0, 0, 0, 1000, MP3_JUNK_BYTES, MP3_READ_BYTES, MP3_JUNK_BYTES + MP3_READ_BYTES};

bool Same(const Mp3File& a, const Mp3File& b)
{
    return a.kind == b.kind && a.problem == b.problem && a.tagBytes == b.tagBytes && a.junkBytes == b.junkBytes &&
           a.infoFrame == b.infoFrame && a.variableRate == b.variableRate && a.trailerTag == b.trailerTag &&
           std::memcmp(&a.frame, &b.frame, sizeof a.frame) == 0 &&
           std::memcmp(&a.format, &b.format, sizeof a.format) == 0 && a.audio == b.audio;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint32_t gap = GAPS[data[0] % 8];
    size_t headSize = size_t(data[1] | data[2] << 8);
    const uint8_t* head = data + 3;
    if (headSize > size - 3)
        headSize = size - 3;
    const uint8_t* tail = head + headSize;
    const size_t tailSize = size - 3 - headSize;
    MemoryFileServe(head, headSize, gap, tail, tailSize);
    const Mp3File read = Mp3ReadFile("mutant.mp3");
    if (MemoryFileOpenFiles() != 0)
        std::abort();

    std::vector<uint8_t> whole(head, head + headSize);
    whole.resize(headSize + gap);
    whole.insert(whole.end(), tail, tail + tailSize);
    const Mp3File bytes = Mp3ReadBytes(whole.data(), uint32_t(whole.size()));
    if (!Same(read, bytes))
        std::abort();
    return 0;
}
