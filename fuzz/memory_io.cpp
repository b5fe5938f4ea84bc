// The in-memory I/O procedure. The file layer keeps the disk offset in the
// MMIOINFO it hands each message; seeks past the end are allowed, as on a
// disk file, and reads there give 0 bytes.
#include "fuzz/memory_io.h"

#include <cstring>

namespace {

const std::vector<uint8_t>* served = nullptr;
int openFiles = 0;

LRESULT CALLBACK MemoryIoProc(LPSTR infoBytes, UINT message, LPARAM param1, LPARAM param2)
{
    auto* info = reinterpret_cast<MMIOINFO*>(infoBytes);
    const LONG size = served ? LONG(served->size()) : 0;
    switch (message) {
    case MMIOM_OPEN:
        if (!served || (info->dwFlags & (MMIO_WRITE | MMIO_READWRITE | MMIO_CREATE)))
            return MMIOERR_CANNOTOPEN;
        info->lDiskOffset = 0;
        ++openFiles;
        return MMSYSERR_NOERROR;
    case MMIOM_CLOSE:
        --openFiles;
        return MMSYSERR_NOERROR;
    case MMIOM_READ: {
        const LONG want = LONG(param2);
        const LONG at = info->lDiskOffset;
        LONG n = at >= 0 && at < size ? size - at : 0;
        if (want < n)
            n = want < 0 ? 0 : want;
        if (n > 0)
            memcpy(reinterpret_cast<void*>(param1), served->data() + at, size_t(n));
        info->lDiskOffset += n;
        return n;
    }
    case MMIOM_SEEK: {
        int64_t to = LONG(param1);
        if (param2 == SEEK_CUR)
            to += info->lDiskOffset;
        else if (param2 == SEEK_END)
            to += size;
        else if (param2 != SEEK_SET)
            return -1;
        if (to < 0 || to > 0x7FFFFFFF)
            return -1;
        info->lDiskOffset = LONG(to);
        return info->lDiskOffset;
    }
    default:
        return -1;
    }
}

}  // namespace

bool MemoryIoInstall()
{
    return mmioInstallIOProcA(mmioFOURCC('F', 'U', 'Z', ' '), MemoryIoProc, MMIO_INSTALLPROC) != nullptr;
}

void MemoryIoServe(const std::vector<uint8_t>* bytes)
{
    served = bytes;
}

int MemoryIoOpenFiles()
{
    return openFiles;
}
