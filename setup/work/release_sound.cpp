// The release's sound: the program's RCDATA resource, compared byte for byte.
#include "setup/work/release_sound.h"

#include "setup/window/window_ids.h"
#include "setup/work/file_replace.h"

#include <windows.h>

#include <cstring>

bool IsReleaseSound(const std::string& bytes)
{
    HMODULE program = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(program, MAKEINTRESOURCEA(IDR_RELEASE_SOUND), MAKEINTRESOURCEA(10)); // RT_RCDATA
    if (found == nullptr)
        return false;
    const DWORD size = SizeofResource(program, found);
    HGLOBAL loaded = LoadResource(program, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data != nullptr && size > 0 && bytes.size() == size && std::memcmp(bytes.data(), data, size) == 0;
}

bool IsReleaseSoundFile(const std::string& path)
{
    std::string bytes;
    FileProblem unread;
    // No bigger than a sound the release could be: nothing else is read whole.
    return ReadWholeFile(path, &bytes, &unread, RELEASE_SOUND_MOST_BYTES) && IsReleaseSound(bytes);
}
