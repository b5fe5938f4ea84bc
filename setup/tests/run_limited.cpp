// run_limited.exe PROGRAM [ARGUMENTS]: runs PROGRAM as a program that is not
// elevated, with this one's stdin, stdout and stderr, and returns its exit
// code. Wine starts programs elevated; the token linked to that one is the
// one a Windows user's double-click gets. 99: it could not be started so.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

int Fail(const char* what)
{
    char text[256];
    const int n = wsprintfA(text, "run_limited: %s (error %lu)\r\n", what, GetLastError());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(n), &written, nullptr);
    return 99;
}

// The command line after this program's own name.
std::wstring Rest(const wchar_t* line)
{
    const wchar_t* at = line;
    if (*at == L'"') {
        at = std::wcschr(at + 1, L'"');
        at = at ? at + 1 : line + std::wcslen(line);
    } else {
        while (*at && *at != L' ' && *at != L'\t')
            ++at;
    }
    while (*at == L' ' || *at == L'\t')
        ++at;
    return at;
}

} // namespace

int main()
{
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &own))
        return Fail("cannot open its token");
    TOKEN_LINKED_TOKEN linked = {};
    DWORD size = 0;
    if (!GetTokenInformation(own, TokenLinkedToken, &linked, sizeof linked, &size))
        return Fail("no linked token");
    TOKEN_ELEVATION elevation = {};
    if (!GetTokenInformation(linked.LinkedToken, TokenElevation, &elevation, sizeof elevation, &size) ||
        elevation.TokenIsElevated)
        return Fail("the linked token is elevated too");
    std::wstring command = Rest(GetCommandLineW());
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessAsUserW(linked.LinkedToken, nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process))
        return Fail("cannot start it");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    return int(code);
}
