// run_limited.exe [--elevated] PROGRAM [ARGUMENTS]: runs PROGRAM as a program
// that is not elevated (or, with --elevated, one that is), with this one's
// stdin, stdout and stderr, and returns its exit code. Wine 8 starts
// programs elevated and Wine 10 not; the token linked to a program's own is
// the other one, as on Windows. 99: it could not be started so.
#include <windows.h>

#include <cwchar>
#include <string>

#include "testrig/process_token.h"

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
    std::wstring command = Rest(GetCommandLineW());
    const std::wstring flag = L"--elevated";
    const bool elevated = command.compare(0, flag.size(), flag) == 0;
    if (elevated)
        command = Rest(command.c_str());
    const HANDLE token = TokenElevatedOrNot(elevated);
    if (token == nullptr)
        return Fail("no token of that elevation");
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessAsUserW(token, nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &process))
        return Fail("cannot start it");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 99;
    GetExitCodeProcess(process.hProcess, &code);
    return int(code);
}
