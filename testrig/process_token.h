// What a process token says of the tests' programs: whether it is elevated.
#pragma once

#include <windows.h>

inline bool TokenIsElevated(HANDLE token)
{
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}
