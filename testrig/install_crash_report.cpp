// Compiled into every program built on the test rig: a crash in any of its
// threads prints one line naming the exception and ends the program with a
// non-zero exit, so that a test run never waits on a crashed program.
#include <windows.h>

#include <cstring>

#include "crash_report/crash_report.h"

namespace {

// Set before main, so that a crash while the tests are found is named too.
const bool installed = [] {
    static char program[MAX_PATH] = "test";
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    if (n > 0 && n < sizeof path) {
        const char* base = strrchr(path, '\\');
        strcpy(program, base ? base + 1 : path);
        if (char* dot = strrchr(program, '.'))
            *dot = '\0';
    }
    CrashReportInstall(program);
    return true;
}();

}  // namespace
