// The multimedia file I/O calls over bytes in memory, behaving as Windows
// documents them and as our platform notes saw Wine's: buffered reads
// through an I/O buffer of 8 KB (MMIO_ALLOCBUF), a seek past the end that
// succeeds, mmioAdvance at the end that succeeds with nothing read, a
// descend that takes a RIFF header cut short after its size. Only what the
// gauge's wave reader calls, for its native fuzz target.
#include "fuzz/native/memory_mmio.h"

#include <mmsystem.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t BUFFER_BYTES = 8192;  // MMIO_DEFAULTBUFFER

const uint8_t* served = nullptr;
size_t servedSize = 0;
int openFiles = 0;

}  // namespace

struct MemoryMmio {
    int64_t position;         // where the next read starts
    std::vector<char> buffer; // the I/O buffer: the file's bytes from bufferStart
    int64_t bufferStart;
    size_t bufferHeld;
};

namespace {

// Fills the buffer with the file's bytes from at (none past the end).
void Fill(MemoryMmio* f, int64_t at)
{
    f->bufferStart = at;
    f->bufferHeld = 0;
    if (at >= 0 && uint64_t(at) < servedSize) {
        const size_t rest = servedSize - size_t(at);
        f->bufferHeld = rest < BUFFER_BYTES ? rest : BUFFER_BYTES;
        std::memcpy(f->buffer.data(), served + at, f->bufferHeld);
    }
}

}  // namespace

void MemoryMmioServe(const uint8_t* bytes, size_t size)
{
    served = bytes;
    servedSize = size;
}

int MemoryMmioOpenFiles()
{
    return openFiles;
}

void* GlobalAlloc(UINT, size_t bytes)
{
    return std::malloc(bytes ? bytes : 1);
}

void* GlobalFree(void* block)
{
    std::free(block);
    return nullptr;
}

HMMIO mmioOpenA(LPSTR, MMIOINFO*, DWORD)
{
    auto* f = new MemoryMmio{0, std::vector<char>(BUFFER_BYTES), 0, 0};
    ++openFiles;
    return f;
}

MMRESULT mmioClose(HMMIO file, UINT)
{
    delete file;
    --openFiles;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, HPSTR to, LONG bytes)
{
    if (bytes < 0)
        return -1;
    int64_t n = 0;
    if (file->position >= 0 && uint64_t(file->position) < servedSize) {
        const uint64_t rest = servedSize - uint64_t(file->position);
        n = uint64_t(bytes) < rest ? bytes : int64_t(rest);
        std::memcpy(to, served + file->position, size_t(n));
    }
    file->position += n;
    return LONG(n);
}

LONG mmioSeek(HMMIO file, LONG offset, int origin)
{
    int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file->position : int64_t(servedSize);
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END)
        return -1;
    const int64_t to = base + offset;
    // Past the end is allowed, as documented; before the start or beyond
    // a LONG is not.
    if (to < 0 || to > LONG_MAX)
        return -1;
    file->position = to;
    return LONG(to);
}

MMRESULT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO*, UINT)
{
    // The reader descends into the RIFF chunk only, with no search.
    DWORD head[2];
    if (mmioRead(file, reinterpret_cast<HPSTR>(head), sizeof head) != LONG(sizeof head))
        return MMIOERR_CHUNKNOTFOUND;
    chunk->ckid = head[0];
    chunk->cksize = head[1];
    chunk->dwFlags = 0;
    chunk->dwDataOffset = DWORD(file->position);
    if (chunk->ckid == FOURCC_RIFF || chunk->ckid == FOURCC_LIST) {
        // A form type cut short leaves the record's field as it was.
        FOURCC type;
        if (mmioRead(file, reinterpret_cast<HPSTR>(&type), sizeof type) == LONG(sizeof type))
            chunk->fccType = type;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT)
{
    const uint64_t end = uint64_t(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
    if (end > uint64_t(LONG_MAX))
        return MMIOERR_CANNOTSEEK;
    file->position = int64_t(end);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioGetInfo(HMMIO file, MMIOINFO* info, UINT)
{
    if (file->position < file->bufferStart || file->position > file->bufferStart + int64_t(file->bufferHeld))
        Fill(file, file->position);
    *info = {};
    info->dwFlags = MMIO_ALLOCBUF;
    info->cchBuffer = LONG(BUFFER_BYTES);
    info->pchBuffer = file->buffer.data();
    info->pchNext = file->buffer.data() + (file->position - file->bufferStart);
    info->pchEndRead = file->buffer.data() + file->bufferHeld;
    info->pchEndWrite = file->buffer.data() + BUFFER_BYTES;
    info->lBufOffset = LONG(file->bufferStart);
    info->lDiskOffset = LONG(file->bufferStart + int64_t(file->bufferHeld));
    return MMSYSERR_NOERROR;
}

MMRESULT mmioSetInfo(HMMIO file, const MMIOINFO* info, UINT)
{
    const char* first = file->buffer.data();
    if (info->pchNext < first || info->pchNext > first + file->bufferHeld) {
        std::fprintf(stderr, "mmioSetInfo: pchNext outside the buffer\n");
        std::abort();
    }
    file->position = file->bufferStart + (info->pchNext - first);
    return MMSYSERR_NOERROR;
}

MMRESULT mmioAdvance(HMMIO file, MMIOINFO* info, UINT)
{
    const char* first = file->buffer.data();
    if (info->pchNext < first || info->pchNext > first + file->bufferHeld) {
        std::fprintf(stderr, "mmioAdvance: pchNext outside the buffer\n");
        std::abort();
    }
    // The buffer is filled again from where the reader has got to; at the
    // end nothing more is read, and that is no error.
    Fill(file, file->bufferStart + (info->pchNext - first));
    file->position = file->bufferStart;
    return mmioGetInfo(file, info, 0);
}
