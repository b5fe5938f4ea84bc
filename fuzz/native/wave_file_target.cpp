// The gauge's own wave reader on any bytes, through the mmio calls over
// memory: the header, the format record, the data chunk found and read in
// pieces as the sound cue reads it. Nothing may stay open or allocated, and
// no read may hand out more than the data chunk holds.
#include "fuzz/native/memory_mmio.h"
#include "sound/wave_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryMmioServe(data, size);
    char name[] = "mutant.wav";
    HMMIO file = nullptr;
    WAVEFORMATEX* format = nullptr;
    MMCKINFO riff = {};
    if (OpenWaveFile(name, &file, &format, &riff) == 0) {
        if (format == nullptr || file == nullptr)
            std::abort();
        MMCKINFO chunk = {};
        if (SeekWaveData(&file, &chunk, &riff) == 0) {
            const DWORD announced = chunk.cksize;
            std::vector<BYTE> piece(5000);
            DWORD total = 0, got = 0;
            // Pieces of an odd size, so that reads cross the I/O buffer's end.
            while (total < 200000 && ReadWaveData(file, DWORD(piece.size()), piece.data(), &chunk, &got) == 0 && got > 0)
                total += got;
            if (total > announced || got > piece.size())
                std::abort();
        }
    } else if (format != nullptr || file != nullptr) {
        std::abort();
    }
    CloseWaveFile(&file, &format);
    if (MemoryMmioOpenFiles() != 0)
        std::abort();
    return 0;
}
