// An .mp3 file read through the platform's file calls, past its tags
// without reading them through, for the container code in mp3_file.cpp.
#include "setup/work/sounds/mp3_file.h"

#include <windows.h>

// Hops over leading ID3v2 tags by reading only their headers, then loads one bounded stretch of
// what follows and hands it to Mp3ReadRegion with the result record.
Mp3File Mp3ReadFile(const char* path)
{
    Mp3File m = {};
    m.kind = SoundFileKind::Unknown;
    // Set ahead so that a failed open and a failed read both return it.
    m.problem = Mp3Problem::CannotRead;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return m;
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    const DWORD size = high || low == INVALID_FILE_SIZE ? 0xFFFFFFFE : low;
    // Tags can hold pictures of megabytes: read past them, not through them.
    DWORD at = 0, got = 0;
    BYTE head[MP3_TAG_HEADER];
    bool ok = true, pastEnd = false;
    while (ok && size - at >= MP3_TAG_HEADER) {
        ok = SetFilePointer(file, LONG(at), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
             ReadFile(file, head, MP3_TAG_HEADER, &got, nullptr) && got == MP3_TAG_HEADER;
        const DWORD tag = ok ? Mp3TagBytes(head) : 0;
        if (tag == 0)
            break;
        // Keeps at from passing size, so size - at cannot wrap; a tag ending exactly at the file's
        // end is accepted and leaves region empty.
        if (tag > size - at) {
            pastEnd = true;
            break;
        }
        at += tag;
    }
    std::vector<BYTE> region;
    if (ok && !pastEnd) {
        const DWORD rest = size - at, most = MP3_JUNK_BYTES + MP3_READ_BYTES;
        region.resize(rest < most ? rest : most);
        ok = SetFilePointer(file, LONG(at), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
             (region.empty() || ReadFile(file, region.data(), DWORD(region.size()), &got, nullptr)) &&
             (region.empty() || got == region.size());
    }
    CloseHandle(file);
    if (!ok)
        return m;
    m.problem = Mp3Problem::None;
    if (pastEnd) {
        m.kind = SoundFileKind::Mp3;
        m.problem = Mp3Problem::TagPastEnd;
        return m;
    }
    m.tagBytes = at;
    // A 5000-byte file with a 4096-byte tag gives a 904-byte region that reaches the end; with
    // more than 1114112 bytes after the tags, region stops short and atEnd is false.
    Mp3ReadRegion(region.data(), DWORD(region.size()), size - at == region.size(), m);
    return m;
}
