// The reader check. The destination of each read carries a guard tail that
// no read may touch, and holds a fill pattern that shows every byte written.
#include "fuzz/reader_check.h"

#include <algorithm>
#include <cstdio>

#include "fuzz/memory_io.h"
#include "testrig/wave_model.h"
#include "sound/wave_file.h"

// Runs one mutated file through the wave reader and through the model, and lists each field on
// which they disagree. CheckReader asks the model first, then opens, seeks, reads and closes with
// the reader, going on to the next step only while both sides succeed. The bytes are served
// through one process-wide pointer, so the I/O procedure must be installed beforehand and two
// checks must not overlap. That pointer is cleared at the end, because the bytes belong to the
// caller.
std::string HexWord(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%X", value);
    return text;
}

namespace {

constexpr uint8_t UNWRITTEN = 0xA5;
constexpr size_t GUARD = 32;

void Expect(std::vector<std::string>& differences, const std::string& what, uint64_t real, uint64_t model)
{
    if (real != model)
        differences.push_back(what + ": reader " + HexWord(uint32_t(real)) + ", model " + HexWord(uint32_t(model)));
}

// The counts of up to three reads: sizes about the data chunk's, small ones,
// a whole buffer's worth and the largest count there is.
std::vector<uint32_t> ReadCounts(uint64_t seed, uint32_t dataSize, uint64_t fileLeft)
{
    // The counts depend on the seed and the two sizes alone, so the same mutant and seed repeat
    // the same reads.
    Rng rng(seed);
    std::vector<uint32_t> counts;
    for (uint32_t i = 1 + rng.Below(3); i > 0; --i) {
        switch (rng.Below(8)) {
        case 0: counts.push_back(rng.Below(4)); break;
        // For a chunk of 100 bytes this asks for 99, 100 or 101; for an empty one, 0 - 1 wraps to
        // 0xFFFFFFFF.
        case 1: counts.push_back(dataSize + rng.Below(3) - 1); break;
        case 2: counts.push_back(uint32_t(std::min<uint64_t>(fileLeft, 0xFFFFFFFF)) + rng.Below(3) - 1); break;
        case 3: counts.push_back(30870); break;
        case 4: counts.push_back(0xFFFFFFFF); break;
        case 5: counts.push_back(dataSize / 2 + 1); break;
        default: counts.push_back(rng.Below(70000)); break;
        }
    }
    return counts;
}

}  // namespace

std::string CheckReader(const Bytes& file, uint64_t readSeed, std::vector<std::string>& differences)
{
    std::string end;
    const ModelWave model = ModelOpenAndSeek(file);
    MemoryIoServe(&file);
    WaveFile w = {};
    const DWORD opened = OpenWaveFile(MEMORY_FILE_NAME, &w.file, &w.format, &w.riffChunk);
    Expect(differences, "OpenWaveFile result", opened, model.openResult);
    if (opened != 0 || model.openResult != MODEL_OK) {
        if (w.file || w.format)
            differences.push_back("a failed open left the file or the format record");
        end = "open " + HexWord(model.openResult);
    } else {
        // Stands as the answer unless a read below replaces it.
        end = "seek " + HexWord(model.seekResult);
        const auto* record = reinterpret_cast<const uint8_t*>(w.format);
        // The length follows the reader's own cbSize: 18 bytes plus a cbSize of 4 compares 22.
        const Bytes format(record, record + sizeof(WAVEFORMATEX) + w.format->cbSize);
        if (format != model.format)
            differences.push_back("format record: reader " + std::to_string(format.size()) + " bytes, model " +
                                  std::to_string(model.format.size()) + " bytes, or other bytes");
        const DWORD sought = SeekWaveData(&w.file, &w.dataChunk, &w.riffChunk);
        Expect(differences, "SeekWaveData result", sought, model.seekResult);
        if (sought == 0 && model.seekResult == MODEL_OK) {
            Expect(differences, "data chunk cksize", w.dataChunk.cksize, model.dataSize);
            Expect(differences, "data chunk dwDataOffset", w.dataChunk.dwDataOffset, model.dataOffset);
            ModelDataCursor cursor = ModelDataStart(model);
            const uint64_t fileLeft = file.size() - model.dataOffset;
            int number = 0;
            for (uint32_t count : ReadCounts(readSeed, model.dataSize, fileLeft)) {
                if (!cursor.known)
                    break;
                const std::string what = "read " + std::to_string(++number) + " of " + HexWord(count) + ": ";
                // An upper bound on what a read can deliver, so a huge count needs no huge block:
                // count 0xFFFFFFFF with 100 chunk bytes and 60 file bytes left gives 60, plus the
                // guard.
                const uint64_t room = std::min<uint64_t>({count, cursor.cksize, fileLeft});
                Bytes destination(size_t(room) + GUARD, UNWRITTEN);
                // A marker value, so that a counter the reader leaves unset shows up in the
                // comparison.
                DWORD counter = 0xDEADBEEF;
                const DWORD result = ReadWaveData(w.file, count, destination.data(), &w.dataChunk, &counter);
                const ModelRead read = ModelReadWaveData(file, cursor, count);
                Expect(differences, what + "result", result, read.result);
                Expect(differences, what + "counter", counter, read.counter);
                Expect(differences, what + "cksize left", w.dataChunk.cksize, read.cksizeLeft);
                // All that lies past the model's bytes must still hold the fill: with room 60 and
                // 40 bytes copied, that is 20 spare bytes and the 32 of the guard.
                if (!std::equal(read.copied.begin(), read.copied.end(), destination.begin()) ||
                    !std::all_of(destination.begin() + read.copied.size(), destination.end(),
                                 [](uint8_t b) { return b == UNWRITTEN; }))
                    differences.push_back(what + "bytes at the destination");
                end = read.result == MODEL_OK ? "reads ok" : "read " + HexWord(read.result);
                if (result != 0)
                    break;
            }
        }
    }
    // Reached on every path, a failed open included, so closing must also succeed when there is
    // nothing to close.
    Expect(differences, "CloseWaveFile result", CloseWaveFile(&w.file, &w.format), 0);
    if (w.file || w.format)
        differences.push_back("CloseWaveFile left the file or the format record");
    if (MemoryIoOpenFiles() != 0)
        differences.push_back("a file is still open: " + std::to_string(MemoryIoOpenFiles()));
    MemoryIoServe(nullptr);
    return end;
}
