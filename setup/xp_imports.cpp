// Windows XP's KERNEL32 has no GetTickCount64, which the static thread
// library imports for its timed waits; this program never waits on a timer,
// so the import slot is filled here, from GetTickCount, and the program
// still loads on XP.
#include <windows.h>

namespace {

ULONGLONG WINAPI TickCount64()
{
    return GetTickCount();
}

} // namespace

// The slot that the import library would otherwise bind to KERNEL32.
extern "C" ULONGLONG(WINAPI* xpTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* xpTickCount64)() = TickCount64;
