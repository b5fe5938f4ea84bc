// Polling waits of the tests: until a condition holds, or a time limit
// that only a stall reaches passes.
#pragma once

#include <windows.h>

// Polls every pollMs until the condition holds; false after limitMs (a
// loaded machine stretches what takes 0.2 s here, never to that).
template <typename Condition>
bool WaitFor(Condition condition, DWORD limitMs = 30000, DWORD pollMs = 1)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs)
            return false;
        Sleep(pollMs);
    }
    return true;
}
