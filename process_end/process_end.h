// The end of a process made safe under Wine: Wine's 32-bit ntdll ends each
// other thread with a signal, and a thread that receives it while it is
// still starting (before it has run any Windows code) crashes the whole
// process with a segmentation fault, after everything else went right.
// Every thread that reaches Windows code passes the TLS callback here; the
// threads the system lists are compared with those.
#pragma once

#include <windows.h>

struct ThreadCensus {
    int others;     // threads of this process the system lists, the caller left out
    int unsettled;  // of those, the ones still starting or already past their end
};

ThreadCensus TakeThreadCensus();

// Waits until no thread but the caller is unsettled, for at most mostMs;
// false when some still were then.
bool WaitForThreadsSettled(DWORD mostMs);

// For the end of a program: waits as above, for long enough that only a
// thread that never starts (one created suspended) is left, and says so on
// stderr when one is, naming the program (who).
void SettleThreadsBeforeTheEnd(const char* who);
