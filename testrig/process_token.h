// What a process token says of the tests' programs, whether it is elevated,
// and the token that starts a program elevated or not.
#pragma once

#include <windows.h>

inline bool TokenIsElevated(HANDLE token)
{
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

// A token a program started with it runs elevated with, or not, for the
// caller to close; nullptr when there is none. Wine 8 starts the tests
// elevated and Wine 10 not, and the token linked to a process's own is the
// other one, as on Windows.
inline HANDLE TokenElevatedOrNot(bool elevated)
{
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), MAXIMUM_ALLOWED, &own))
        return nullptr;
    if (TokenIsElevated(own) == elevated)
        return own;
    TOKEN_LINKED_TOKEN linked = {};
    DWORD size = 0;
    const bool got = GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size) != 0;
    CloseHandle(own);
    if (!got)
        return nullptr;
    if (TokenIsElevated(linked.LinkedToken) != elevated) {
        CloseHandle(linked.LinkedToken);
        return nullptr;
    }
    return linked.LinkedToken;
}
