// The program's own path and its folder argument, quoted so that the
// command line gives it back whole.
#include "setup/work/elevated_start.h"

#include <windows.h>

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
