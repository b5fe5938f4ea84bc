// The end the test programs had, made as likely as it can be: a thread is
// started and the process ended at once, as GoogleTest's own thread was
// started by a SCOPED_TRACE in a test's last lines. Run from a shell loop
// (docs/FINDINGS.md): "end" ends it at once, "settle" as every test program
// now ends, "exit" through ExitProcess, as a program that returns from main;
// then how many threads are started (default 4).
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "process_end/process_end.h"

namespace {

DWORD WINAPI Wait(void*)
{
    Sleep(INFINITE);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* how = argc > 1 ? argv[1] : "end";
    const int threads = argc > 2 ? atoi(argv[2]) : 4;
    for (int i = 0; i < threads; ++i)
        CloseHandle(CreateThread(nullptr, 0, Wait, nullptr, 0, nullptr));
    if (strcmp(how, "settle") == 0)
        SettleThreadsBeforeTheEnd("thread_born_at_end");
    if (strcmp(how, "exit") == 0)
        ExitProcess(7);
    TerminateProcess(GetCurrentProcess(), 7);
    return 7;
}
