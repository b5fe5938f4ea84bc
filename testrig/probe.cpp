// The handle, heap and committed-memory probes and the open-file check.
#include "testrig/probe.h"

#include <psapi.h>

// The event is closed before returning, so the result is only a number to compare, not a handle to
// use.
uintptr_t FreshHandleValue()
{
    HANDLE probe = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(probe);
    return reinterpret_cast<uintptr_t>(probe);
}

SIZE_T HeapInUse()
{
    HANDLE heap = GetProcessHeap();
    SIZE_T inUse = 0;
    PROCESS_HEAP_ENTRY entry = {};
    // Keeps other threads from changing the heap during the walk. The zeroed entry makes HeapWalk
    // start at the first block.
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            inUse += entry.cbData;
    HeapUnlock(heap);
    return inUse;
}

Probe TakeProbe(bool walkHeap)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    const uintptr_t handle = FreshHandleValue();
    // Without the walk the heap figure is 0, so compare only probes taken with the same walkHeap.
    return {counters.PagefileUsage, walkHeap ? HeapInUse() : 0, handle};
}

// Also false when the file is missing or cannot be read.
bool NobodyHolds(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}
