// The library entry and the two memory routines the compiler may call. The
// module links no C runtime, so that it imports nothing but system DLLs.
#include <windows.h>

#include <cstddef>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}

// Built with -ffreestanding and no loop-to-call rewriting, so these loops
// are not turned back into calls to themselves.
extern "C" void* memcpy(void* destination, const void* source, size_t count)
{
    auto* d = static_cast<unsigned char*>(destination);
    const auto* s = static_cast<const unsigned char*>(source);
    while (count-- != 0)
        *d++ = *s++;
    return destination;
}

extern "C" void* memset(void* destination, int value, size_t count)
{
    auto* d = static_cast<unsigned char*>(destination);
    while (count-- != 0)
        *d++ = static_cast<unsigned char>(value);
    return destination;
}
