// The mutator. It reads the chunk layout of the file as it stands before
// each mutation, so that later mutations aim at the chunks earlier ones
// moved, made or broke.
#include "testrig/mutate.h"

#include <algorithm>
#include <cstring>

// The state moves by an odd constant, so it passes through all 2^64 values before repeating, and
// the shifts and multiplications only scramble a copy of it. Changing any constant here changes
// the mutant behind every seed and case number.
uint64_t Rng::Next()
{
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Takes the remainder, so a bound of 0 would divide by zero: callers check for empty files and
// lists first. Below(1) gives 0 but still uses up a draw.
uint32_t Rng::Below(uint32_t bound)
{
    return uint32_t(Next() % bound);
}

// The multiplication spreads neighbouring case numbers over all the bits before the seed is mixed
// in. The stream lands in the top byte, so only its low 8 bits count: stream 256 equals stream 0.
uint64_t CaseSeed(uint64_t seed, uint64_t caseNumber, uint64_t stream)
{
    Rng rng(seed ^ (caseNumber * 0xD1B54A32D192ED03ull) ^ (stream << 56));
    rng.Next();
    return rng.Next();
}

namespace {

// Offsets hold only for the bytes as they were when walked; an insertion, deletion or cut makes
// them stale. The whole 8-byte header lies inside the file, even where the body does not.
struct ChunkAt {
    size_t at;      // offset of the header
    uint32_t size;  // declared size
    size_t end;     // offset past the body and pad byte, cut to the file
};

// The top-level chunks after the RIFF header, as far as whole headers go.
std::vector<ChunkAt> Chunks(const Bytes& b)
{
    std::vector<ChunkAt> chunks;
    size_t at = 12;
    // Each step moves at least 8 bytes on, so the walk ends even on chunks of size 0.
    while (at + 8 <= b.size() && chunks.size() < 64) {
        uint32_t size;
        memcpy(&size, &b[at + 4], 4);
        // The sum is 64-bit so that a huge size cannot wrap back into the file: at 12 with size
        // 0xFFFFFFFF it is 4294967316, then cut to the file's length, which makes that chunk the
        // last.
        const uint64_t end = uint64_t(at) + 8 + size + (size & 1);
        chunks.push_back({at, size, size_t(std::min<uint64_t>(end, b.size()))});
        at = chunks.back().end;
    }
    return chunks;
}

// Little-endian, and bytes past the end are dropped rather than growing the file: at offset 4 of a
// 6-byte file only the two low bytes are written.
void PutU32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

void PutU16(Bytes& b, size_t at, uint16_t v)
{
    for (int i = 0; i < 2 && at + i < b.size(); ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

template <typename T, size_t N>
T Pick(Rng& rng, const T (&values)[N])
{
    return values[rng.Below(N)];
}

// A chunk size that catches position arithmetic, near the chunk's own size
// or what is left of the file.
uint32_t InterestingSize(Rng& rng, uint32_t actual, uint32_t left)
{
    static const uint32_t fixed[] = {0, 1, 2, 3, 4, 7, 8, 14, 15, 16, 17, 18, 19, 20, 22, 40, 0x7FFFFFF7,
                                     0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFF6, 0xFFFFFFF7, 0xFFFFFFF8,
                                     0xFFFFFFF9, 0xFFFFFFFE, 0xFFFFFFFF};
    switch (rng.Below(4)) {
    case 0: return Pick(rng, fixed);
    // Moves the size by -4 to +4. The arithmetic is unsigned, so a small size can wrap to a huge
    // one: 2 with a draw of 0 gives 0xFFFFFFFE.
    case 1: return actual + rng.Below(9) - 4;
    case 2: return left + rng.Below(9) - 4;
    default: return rng.OneIn(4) ? uint32_t(rng.Next()) : rng.Below(0x10000);
    }
}

// Format fields: offset in the format body and the values worth setting.
void MutateFormatField(Rng& rng, Bytes& b, size_t body, std::string& recipe)
{
    // 1 stands twice, so it is drawn twice as often as any other tag.
    static const uint16_t tags[] = {0, 1, 1, 2, 3, 6, 7, 0x11, 0x31, 0xFFFE, 0xFFFF};
    static const uint16_t channels[] = {0, 1, 2, 3, 4, 6, 8, 0xFFFF};
    static const uint32_t rates[] = {0, 1, 98, 99, 100, 101, 8000, 11025, 22050, 44100, 48000, 199999, 200000,
                                     200001, 400000, 1000000, 10000000, 1414744396, 0x7FFFFFFF, 0xFFFFFFFF};
    static const uint32_t byteRates[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 15, 22050, 44100, 88200, 176400,
                                         0x0FFFFFFF, 0x24924924, 0x24924925, 0x2492492A, 0x80000000, 0xFFFFFFFF};
    static const uint16_t aligns[] = {0, 1, 2, 3, 4, 6, 8, 0xFFFF};
    static const uint16_t bits[] = {0, 1, 4, 7, 8, 12, 16, 20, 24, 32, 64, 0xFFFF};
    static const uint16_t extras[] = {0, 1, 2, 10, 22, 32, 0x6164, 0x7FFF, 0xFFFF};
    switch (rng.Below(7)) {
    case 0: PutU16(b, body, Pick(rng, tags)); recipe += " tag"; break;
    case 1: PutU16(b, body + 2, Pick(rng, channels)); recipe += " channels"; break;
    case 2: PutU32(b, body + 4, rng.OneIn(8) ? uint32_t(rng.Next()) : Pick(rng, rates)); recipe += " rate"; break;
    case 3: {
        // Byte rates of whole gigabytes make buffers of 256 MB: a few, not many.
        uint32_t v = Pick(rng, byteRates);
        // A third of the draws drop the table's value for one below 1048576. Otherwise 0x0FFFFFFF
        // is always redrawn, and only one redraw in sixteen may be any 32-bit number.
        if (rng.OneIn(3))
            v = rng.Below(1u << 20);
        else if (v == 0x0FFFFFFF || rng.OneIn(512))
            v = rng.OneIn(16) ? uint32_t(rng.Next()) : rng.Below(1u << 20);
        PutU32(b, body + 8, v);
        recipe += " byte rate";
        break;
    }
    case 4: PutU16(b, body + 12, Pick(rng, aligns)); recipe += " block align"; break;
    case 5: PutU16(b, body + 14, Pick(rng, bits)); recipe += " bits"; break;
    // In a 16-byte format chunk this offset is already past the body, so the write lands on the id
    // of the chunk that follows.
    default: PutU16(b, body + 16, Pick(rng, extras)); recipe += " extra count"; break;
    }
}

// A small chunk to insert: odd sizes, lists, a second format or data chunk.
Bytes SmallChunk(Rng& rng)
{
    static const char* const ids[] = {"JUNK", "LIST", "fmt ", "data", "fact", "PAD ", "RIFF", "\0\0\0\0"};
    const char* id = Pick(rng, ids);
    const uint32_t size = rng.OneIn(3) ? rng.Below(4) : rng.Below(40);
    // Copies four bytes by count, not as a string, so the id made of zeros works too.
    Bytes c(id, id + 4);
    for (int i = 0; i < 4; ++i)
        c.push_back(uint8_t(size >> (8 * i)));
    for (uint32_t i = 0; i < size; ++i)
        c.push_back(uint8_t(rng.Next()));
    // One odd chunk in four goes without its pad byte, so a reader that steps over the pad lands
    // one byte late on whatever follows.
    if (size & 1 && !rng.OneIn(4))
        c.push_back(0);
    return c;
}

// A position worth cutting or inserting at: a chunk boundary, near one, or anywhere.
size_t Boundary(Rng& rng, const Bytes& b, const std::vector<ChunkAt>& chunks)
{
    if (chunks.empty() || rng.OneIn(4))
        return b.empty() ? 0 : rng.Below(uint32_t(b.size() + 1));
    const ChunkAt& c = chunks[rng.Below(uint32_t(chunks.size()))];
    size_t at = rng.OneIn(2) ? c.at : c.end;
    // Together with the next line this shifts the position by -10 to +9: a boundary at 36 gives 26
    // to 45. The result never exceeds the file's length, but may equal it.
    at += rng.Below(20);
    at = at >= 10 ? at - 10 : 0;
    return std::min(at, b.size());
}

void MutateOnce(Rng& rng, Bytes& b, const std::vector<Bytes>& corpus, std::string& recipe)
{
    const std::vector<ChunkAt> chunks = Chunks(b);
    // 0 stands for no format chunk; a real body starts at 20 or later. The first one found is
    // used, even when an earlier mutation added another.
    size_t fmtBody = 0;
    for (const ChunkAt& c : chunks)
        if (memcmp(&b[c.at], "fmt ", 4) == 0) {
            fmtBody = c.at + 8;
            break;
        }
    // Drawn before the switch, whether or not the case uses it. Adding, removing or reordering
    // draws changes what every later draw yields, and so the mutants of existing seeds.
    const ChunkAt* some = chunks.empty() ? nullptr : &chunks[rng.Below(uint32_t(chunks.size()))];
    switch (rng.Below(12)) {
    case 0:
    case 1:
        if (some) {
            PutU32(b, some->at + 4, InterestingSize(rng, some->size, uint32_t(b.size() - some->at - 8)));
            recipe += " | chunk size";
            return;
        }
        [[fallthrough]];
    case 2:
        // Also reached from the cases above when there is no chunk. Under 8 bytes the subtraction
        // wraps, which only yields a large number to write, and PutU32 stays inside the file.
        PutU32(b, 4, InterestingSize(rng, uint32_t(b.size() - 8), uint32_t(b.size() - 8)));
        recipe += " | RIFF size";
        return;
    case 3: {
        static const char* const ids[] = {"fmt ", "data", "LIST", "RIFF", "JUNK", "FMT ", "dat\0"};
        if (some && !rng.OneIn(4)) {
            memcpy(&b[some->at], Pick(rng, ids), 4);
            recipe += " | chunk id";
        } else if (b.size() >= 12) {
            static const char* const heads[] = {"RIFF", "RIFX", "LIST", "WAVE", "AVI ", "wave"};
            memcpy(&b[rng.OneIn(2) ? 0 : 8], Pick(rng, heads), 4);
            recipe += " | header id";
        }
        // A file shorter than 12 bytes comes through unchanged, with nothing added to the recipe.
        return;
    }
    case 4:
    case 5:
        if (fmtBody) {
            recipe += " | format";
            MutateFormatField(rng, b, fmtBody, recipe);
            return;
        }
        [[fallthrough]];
    case 6:
        // Boundary stays within the length, so this never grows the file; it may cut nothing or
        // leave it empty.
        b.resize(Boundary(rng, b, chunks));
        recipe += " | cut at " + std::to_string(b.size());
        return;
    case 7: {
        size_t from, to;
        if (some && rng.OneIn(2)) {
            from = some->at;
            to = some->end;
        } else {
            from = Boundary(rng, b, chunks);
            // Removes 1 to 4 or 1 to 64 bytes, fewer at the end of the file, and none when from is
            // already the end.
            to = std::min(b.size(), from + 1 + rng.Below(rng.OneIn(2) ? 4 : 64));
        }
        b.erase(b.begin() + from, b.begin() + to);
        recipe += " | delete " + std::to_string(from) + "-" + std::to_string(to);
        return;
    }
    case 8: {
        const size_t at = Boundary(rng, b, chunks);
        Bytes insert;
        if (rng.OneIn(2))
            insert = SmallChunk(rng);
        else
            for (uint32_t i = 1 + rng.Below(rng.OneIn(2) ? 2 : 16); i > 0; --i)
                insert.push_back(uint8_t(rng.Next()));
        b.insert(b.begin() + at, insert.begin(), insert.end());
        recipe += " | insert " + std::to_string(insert.size()) + " at " + std::to_string(at);
        return;
    }
    case 9:
        if (some) {
            // The copy is needed because a vector cannot insert a range of its own elements.
            const Bytes copy(b.begin() + some->at, b.begin() + some->end);
            const size_t at = Boundary(rng, b, chunks);
            b.insert(b.begin() + at, copy.begin(), copy.end());
            recipe += " | duplicate chunk at " + std::to_string(at);
            return;
        }
        [[fallthrough]];
    case 10: {
        // Splice: this file up to a boundary, another from one of its own.
        const Bytes& other = corpus[rng.Below(uint32_t(corpus.size()))];
        const std::vector<ChunkAt> theirs = Chunks(other);
        const size_t cut = Boundary(rng, b, chunks);
        const size_t from = Boundary(rng, other, theirs);
        // Both positions were chosen while b was still whole. The other file comes from the corpus
        // unmutated and may be the very one this mutant started from.
        b.resize(cut);
        b.insert(b.end(), other.begin() + from, other.end());
        recipe += " | splice " + std::to_string(cut) + "+" + std::to_string(from);
        return;
    }
    default:
        for (uint32_t i = 1 + rng.Below(4); i > 0 && !b.empty(); --i) {
            // Mostly the headers and the format, where the arithmetic is.
            const uint32_t span = uint32_t(std::min<size_t>(b.size(), rng.OneIn(2) ? 64 : b.size()));
            // The mask is never 0, so each flip changes its byte, though a second flip on the same
            // byte can undo the first.
            b[rng.Below(span)] ^= uint8_t(1 + rng.Below(255));
        }
        recipe += " | flip bytes";
        return;
    }
}

}  // namespace

// Needs a corpus that is not empty and a name for each file in it. The recipe starts with that
// name, so an unchanged seed file reports the name alone.
Mutant MakeMutant(const std::vector<Bytes>& corpus, const std::vector<std::string>& names, uint64_t seed,
                  uint64_t caseNumber)
{
    Rng rng(CaseSeed(seed, caseNumber, 0));
    const uint32_t source = rng.Below(uint32_t(corpus.size()));
    Mutant m{corpus[source], names[source]};
    // Now and then the seed file itself, unchanged.
    if (rng.OneIn(50))
        return m;
    uint32_t count = 1;
    // Half of the mutated cases get one mutation, a quarter two, and so on down to 1 in 32 with
    // six.
    while (count < 6 && rng.OneIn(2))
        ++count;
    for (uint32_t i = 0; i < count; ++i)
        MutateOnce(rng, m.bytes, corpus, m.recipe);
    return m;
}
