// The wave file reader: the RIFF WAVE header, the format record and the
// data, read through the buffered multimedia file layer.
#include "sound/wave_file.h"

#include <climits>
#include <cstddef>
#include <cstdint>

static_assert(sizeof(PCMWAVEFORMAT) == 16);
static_assert(sizeof(WAVEFORMATEX) == 18);
static_assert(offsetof(WAVEFORMATEX, cbSize) == 16);

MMRESULT WaveFileFindChunk(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent)
{
    // The platform's own search loops forever on sizes that wrap its 32-bit
    // position and does not stop at the parent's end; here every position is
    // 64-bit, and a chunk that would end beyond what mmio can address, beyond
    // the parent or beyond the file ends the search.
    const uint64_t parentEnd = uint64_t(parent->dwDataOffset) + parent->cksize;
    const LONG start = mmioSeek(file, 0, SEEK_CUR);
    if (start < 0)
        return MMIOERR_CHUNKNOTFOUND;
    // The file's end is taken from its length, not from a short read: Wine's
    // buffered layer, seeking past the end of a file shorter than its I/O
    // buffer (through an I/O procedure), reads there whatever bytes the buffer
    // held before.
    const LONG length = mmioSeek(file, 0, SEEK_END);
    if (length < 0 || mmioSeek(file, start, SEEK_SET) != start)
        return MMIOERR_CHUNKNOTFOUND;
    uint64_t position = uint64_t(start);
    for (;;) {
        if (position >= parentEnd || position + 8 > uint64_t(length) || position > uint64_t(LONG_MAX) - 8)
            return MMIOERR_CHUNKNOTFOUND;
        DWORD header[2];
        if (mmioRead(file, reinterpret_cast<HPSTR>(header), sizeof header) != LONG(sizeof header))
            return MMIOERR_CHUNKNOTFOUND;
        if (header[0] == chunk->ckid) {
            // Only plain chunks are searched for, so no form type follows.
            chunk->cksize = header[1];
            chunk->fccType = 0;
            chunk->dwDataOffset = DWORD(position + 8);
            chunk->dwFlags = 0;
            return MMSYSERR_NOERROR;
        }
        position += 8 + uint64_t(header[1]) + (header[1] & 1);
        if (position > uint64_t(LONG_MAX))
            return MMIOERR_CHUNKNOTFOUND;
        if (mmioSeek(file, LONG(position), SEEK_SET) != LONG(position))
            return MMIOERR_CHUNKNOTFOUND;
    }
}

// Reads the RIFF header, the format chunk and the format record.
static DWORD WaveFileReadFormat(HMMIO file, WAVEFORMATEX** format, MMCKINFO* riffChunk)
{
    // Wine's descend takes a header cut short after the size and leaves the
    // rest of the record as it was: never let a previous load's form type
    // stand in for this file's.
    *riffChunk = {};
    MMRESULT result = mmioDescend(file, riffChunk, nullptr, 0);
    if (result != MMSYSERR_NOERROR)
        return result;
    if (riffChunk->ckid != FOURCC_RIFF || riffChunk->fccType != FOURCC_WAVE)
        return WAVE_ERR_NOT_WAVE;

    MMCKINFO formatChunk = {};
    formatChunk.ckid = FOURCC_FMT;
    result = WaveFileFindChunk(file, &formatChunk, riffChunk);
    if (result != MMSYSERR_NOERROR)
        return result;
    if (formatChunk.cksize < 16)
        return WAVE_ERR_NOT_WAVE;

    // These reads may run past a short format chunk into whatever follows
    // it; only the end of the file makes them short.
    PCMWAVEFORMAT pcm;
    if (mmioRead(file, reinterpret_cast<HPSTR>(&pcm), sizeof pcm) != LONG(sizeof pcm))
        return WAVE_ERR_CANNOT_READ;
    WORD extra = 0;
    if (pcm.wf.wFormatTag != WAVE_FORMAT_PCM) {
        if (mmioRead(file, reinterpret_cast<HPSTR>(&extra), sizeof extra) != LONG(sizeof extra))
            return WAVE_ERR_CANNOT_READ;
    }

    auto* record = static_cast<WAVEFORMATEX*>(GlobalAlloc(GMEM_FIXED, sizeof(WAVEFORMATEX) + extra));
    *format = record;
    if (record == nullptr)
        return WAVE_ERR_NO_MEMORY;
    CopyMemory(record, &pcm, sizeof pcm);
    record->cbSize = extra;
    if (extra != 0) {
        if (mmioRead(file, reinterpret_cast<HPSTR>(record + 1), extra) != LONG(extra))
            return WAVE_ERR_NOT_WAVE;
    }
    return mmioAscend(file, &formatChunk, 0);
}

DWORD OpenWaveFile(const char* path, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riffChunk)
{
    *format = nullptr;
    *file = nullptr;
    HMMIO handle = mmioOpenA(const_cast<LPSTR>(path), nullptr, MMIO_ALLOCBUF | MMIO_READ);
    if (handle == nullptr)
        return WAVE_ERR_CANNOT_OPEN;
    const DWORD result = WaveFileReadFormat(handle, format, riffChunk);
    if (result != 0) {
        if (*format != nullptr) {
            GlobalFree(*format);
            *format = nullptr;
        }
        mmioClose(handle, 0);
        return result;
    }
    *file = handle;
    return 0;
}

DWORD SeekWaveData(HMMIO* file, MMCKINFO* dataChunk, MMCKINFO* riffChunk)
{
    // The data chunk may come before the format chunk: search from the first
    // sub-chunk, just past the form type.
    mmioSeek(*file, LONG(riffChunk->dwDataOffset + 4), SEEK_SET);
    dataChunk->ckid = FOURCC_DATA;
    return WaveFileFindChunk(*file, dataChunk, riffChunk);
}

DWORD ReadWaveData(HMMIO file, DWORD count, BYTE* destination, MMCKINFO* dataChunk, DWORD* bytesRead)
{
    MMIOINFO info;
    MMRESULT result = mmioGetInfo(file, &info, 0);
    if (result != MMSYSERR_NOERROR) {
        *bytesRead = 0;
        return result;
    }
    const DWORD n = count < dataChunk->cksize ? count : dataChunk->cksize;
    dataChunk->cksize -= n;  // not given back by a failure below

    // Straight out of the file layer's buffer: no copy of our own between.
    DWORD copied = 0;
    while (copied < n) {
        if (info.pchNext == info.pchEndRead) {
            result = mmioAdvance(file, &info, MMIO_READ);
            if (result != MMSYSERR_NOERROR) {
                *bytesRead = 0;
                return result;
            }
            if (info.pchNext == info.pchEndRead) {
                *bytesRead = 0;
                return WAVE_ERR_CORRUPT;
            }
        }
        DWORD k = DWORD(info.pchEndRead - info.pchNext);
        if (k > n - copied)
            k = n - copied;
        CopyMemory(destination + copied, info.pchNext, k);
        copied += k;
        info.pchNext += k;
    }
    result = mmioSetInfo(file, &info, 0);
    if (result != MMSYSERR_NOERROR) {
        *bytesRead = 0;
        return result;
    }
    *bytesRead = n;
    return 0;
}

DWORD CloseWaveFile(HMMIO* file, WAVEFORMATEX** format)
{
    if (*format != nullptr) {
        GlobalFree(*format);
        *format = nullptr;
    }
    if (*file != nullptr) {
        mmioClose(*file, 0);
        *file = nullptr;
    }
    return 0;
}
