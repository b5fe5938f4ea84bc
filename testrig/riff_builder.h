// Builds RIFF files byte by byte for the tests, so that every odd size and
// order can be written exactly.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Bytes, and WriteFileBytes for the files built here.
#include "testrig/file_bytes.h"

inline void PutU16(Bytes& b, uint16_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

inline void PutId(Bytes& b, const char id[5])
{
    b.insert(b.end(), id, id + 4);
}

// A chunk with the given id and body; size defaults to the body's length and
// a pad byte follows an odd body unless pad is false.
inline Bytes Chunk(const char id[5], const Bytes& body, int64_t size = -1, bool pad = true)
{
    Bytes b;
    PutId(b, id);
    PutU32(b, size < 0 ? uint32_t(body.size()) : uint32_t(size));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && (body.size() & 1))
        b.push_back(0);
    return b;
}

// "RIFF" <size> <form> followed by the given sub-chunks; size defaults to
// the true length.
inline Bytes Riff(const std::vector<Bytes>& chunks, const char form[5] = "WAVE", int64_t size = -1)
{
    Bytes body;
    PutId(body, form);
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutId(b, "RIFF");
    PutU32(b, size < 0 ? uint32_t(body.size()) : uint32_t(size));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The 16 bytes of a format chunk; extra bytes (with their count) may follow.
// The block align is channels x bits / 8 unless one is given; the byte rate
// follows from it.
inline Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int blockAlign = -1)
{
    Bytes b;
    const uint16_t align = blockAlign >= 0 ? uint16_t(blockAlign) : uint16_t(channels * bits / 8);
    PutU16(b, tag);
    PutU16(b, channels);
    PutU32(b, rate);
    PutU32(b, rate * align);
    PutU16(b, align);
    PutU16(b, bits);
    return b;
}

inline Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits)
{
    return Chunk("fmt ", FormatBody(WAVE_FORMAT_PCM, channels, rate, bits));
}

// count bytes of a pattern that shows where each byte came from.
inline Bytes Pattern(size_t count, uint8_t seed = 1)
{
    Bytes b(count);
    for (size_t i = 0; i < count; ++i)
        b[i] = uint8_t(seed + i * 7 + (i >> 8));
    return b;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const Bytes& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}
