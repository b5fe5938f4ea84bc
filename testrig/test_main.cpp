// The main of every GoogleTest program of ours: it runs the tests (or lists
// them, for the test discovery) and then ends the process at once with the
// result. An ordinary exit runs every DLL's detach code, and under Wine that
// was seen to hang now and then after the last test had passed, while one
// of DirectSound's threads held a lock the detach code waited for.
// TerminateProcess runs no detach code, no atexit handler and no static
// destructor: nothing in the tests may wait for those.
// Before it, every thread must have started: GoogleTest starts a thread of
// its own the first time a test uses a per-thread value (SCOPED_TRACE, a
// failure), and a thread ended while Wine still starts it takes the whole
// process down with a segmentation fault.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "process_end/process_end.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    SettleThreadsBeforeTheEnd("test_main");
    // The C runtime's buffers would otherwise be lost with the process.
    fflush(stdout);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(result));
    return result;  // not reached
}
