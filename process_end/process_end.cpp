// The threads of this process that have started and not yet ended, as the
// loader reports them to the program's TLS callback, against those the
// system lists (a Toolhelp snapshot).
#include "process_end/process_end.h"

#include <tlhelp32.h>

#include <cstdio>

namespace {

// Thread ids that have run Windows code and not yet left it; 0 is a free
// slot. A fixed table: the callback runs under the loader lock, where
// nothing should allocate.
constexpr int SLOTS = 1024;
volatile LONG started[SLOTS];

void Add(DWORD id)
{
    for (volatile LONG& slot : started) {
        if (InterlockedCompareExchange(&slot, LONG(id), 0) == 0)
            return;
    }
    // Full: that thread counts as unsettled, and the wait ends at its bound.
}

void Remove(DWORD id)
{
    for (volatile LONG& slot : started) {
        if (InterlockedCompareExchange(&slot, 0, LONG(id)) == LONG(id))
            return;
    }
}

bool Started(DWORD id)
{
    for (volatile LONG& slot : started) {
        if (DWORD(slot) == id)
            return true;
    }
    return false;
}

void NTAPI ThreadSeen(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_PROCESS_ATTACH || reason == DLL_THREAD_ATTACH)
        Add(GetCurrentThreadId());
    else if (reason == DLL_THREAD_DETACH)
        Remove(GetCurrentThreadId());
}

// A thread that has passed its end but is still listed is settled once it
// is gone for good.
bool Ended(DWORD id)
{
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, id);
    if (!thread)
        return true;
    const bool ended = WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

}  // namespace

// The C runtime's TLS directory calls every callback placed between its
// .CRT$XLA and .CRT$XLZ, for each thread as it starts and ends.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK processEndThreadSeen = ThreadSeen;

ThreadCensus TakeThreadCensus()
{
    ThreadCensus c = {0, 0};
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        c.unsettled = 1;
        return c;
    }
    const DWORD process = GetCurrentProcessId(), self = GetCurrentThreadId();
    THREADENTRY32 t = {};
    t.dwSize = sizeof t;
    for (BOOL more = Thread32First(snapshot, &t); more; more = Thread32Next(snapshot, &t)) {
        if (t.th32OwnerProcessID != process || t.th32ThreadID == self)
            continue;
        ++c.others;
        if (!Started(t.th32ThreadID) && !Ended(t.th32ThreadID))
            ++c.unsettled;
    }
    CloseHandle(snapshot);
    return c;
}

bool WaitForThreadsSettled(DWORD mostMs)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (TakeThreadCensus().unsettled == 0)
            return true;
        if (GetTickCount() - start >= mostMs)
            return false;
        Sleep(1);
    }
}

void SettleThreadsBeforeTheEnd(const char* who)
{
    // Threads start within milliseconds even on a loaded machine; this bound
    // is only reached by one that never will.
    if (WaitForThreadsSettled(30000))
        return;
    const ThreadCensus c = TakeThreadCensus();
    fprintf(stderr, "%s: %d of %d other threads still starting or ending after 30 s; ending anyway\n", who,
            c.unsettled, c.others);
    fflush(stderr);
}
