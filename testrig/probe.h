// The process's handle and memory probes, taken before and after a run to
// show a leak: the value of a fresh handle, the bytes in use on the process
// heap, the memory committed; and whether anyone still holds a file open.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Committed memory (PagefileUsage: under Wine the handle count and private
// usage read 0), the bytes in use in the process heap (where GlobalAlloc
// goes: committed memory moves only by whole pages, this by every block),
// and the value of a fresh handle.
struct Probe {
    SIZE_T committed;
    SIZE_T heapInUse;
    uintptr_t handle;
};

// A fresh handle takes the lowest free slot: its value rises if handles leak.
uintptr_t FreshHandleValue();

// Bytes in use on the process heap, where the format record, the file
// layer's own blocks and GlobalAlloc's live.
SIZE_T HeapInUse();

// Without the heap walk where Wine's heap checking is on: there it can hold
// the heap lock for minutes, and the figure counts freed blocks anyway.
Probe TakeProbe(bool walkHeap = true);

// Whether no one holds the file open: it opens with no sharing at all.
bool NobodyHolds(const std::string& path);
