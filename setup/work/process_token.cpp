// What the process's token says of its elevation: the one place it is read.
#include "setup/work/process_token.h"

#include <windows.h>

bool ProcessIsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    // TokenElevation is new in Vista: XP refuses the class, which is "not elevated".
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const bool asked = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    CloseHandle(token);
    return asked && elevation.TokenIsElevated != 0;
}

bool ElevatedAboveTheDesktop()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    // TokenElevationType is new in Vista: XP refuses the class.
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    const bool asked = GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size) != 0;
    CloseHandle(token);
    return asked && type == TokenElevationTypeFull;
}
