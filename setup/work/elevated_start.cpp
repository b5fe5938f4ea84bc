// The program's own path and its folder argument, quoted so that the
// command line gives it back whole.
#include "setup/work/elevated_start.h"

#include <windows.h>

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

ElevatedStart ElevatedStartOn(const std::string& folder, Language language)
{
    ElevatedStart start;
    start.verb = "runas";
    char path[MAX_PATH * 2];
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    start.program = n > 0 && n < sizeof path ? std::string(path, n) : std::string();
    // A backslash before the closing quote is doubled, so that "C:\" stays
    // C:\ and does not escape the quote.
    if (!folder.empty())
        start.parameters = "\"" + folder + (folder.back() == '\\' ? "\\" : "") + "\" ";
    start.parameters += std::string("--language ") + LanguageCode(language);
    start.folder = folder;
    return start;
}
