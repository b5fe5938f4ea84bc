// fault_locker.exe MODE FILE READY STOP: another process holding the sound
// file. MODE "exclusive" opens it with no sharing; "lock" opens it shared and
// locks all its bytes with LockFileEx. Signals the named event READY once the
// file is held and lets go when the named event STOP is set.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 5) {
        fprintf(stderr, "usage: fault_locker exclusive|lock FILE READY-EVENT STOP-EVENT\n");
        return 2;
    }
    const bool exclusive = strcmp(argv[1], "exclusive") == 0;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[3]);
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
    if (!ready || !stop) {
        fprintf(stderr, "fault_locker: cannot open the events (error %lu)\n", GetLastError());
        return 3;
    }
    HANDLE file = CreateFileA(argv[2], GENERIC_READ | GENERIC_WRITE,
                              exclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "fault_locker: cannot open %s (error %lu)\n", argv[2], GetLastError());
        return 4;
    }
    if (!exclusive) {
        OVERLAPPED whole = {};
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole)) {
            fprintf(stderr, "fault_locker: cannot lock %s (error %lu)\n", argv[2], GetLastError());
            return 5;
        }
    }
    SetEvent(ready);
    WaitForSingleObject(stop, INFINITE);
    CloseHandle(file);
    return 0;
}
