// Calls a routine of a loaded module under watch: the thunk records the stack
// pointer and the preserved registers around the call, and a fault inside
// the routine (or a service that gives up on it) returns here instead of
// ending the process.
#pragma once

#include <cstddef>
#include <cstdint>

struct HostCallFrame {
    uint32_t record;            // the thunk's exception record; the stack returns here
    uint32_t espBefore;         // before the argument words were pushed
    uint32_t espAfter;          // right after the routine returned
    uint32_t result;            // EAX
    uint32_t before[4];         // EBX, ESI, EDI, EBP at the call
    uint32_t after[4];          // the same on return
    uint32_t aborted;           // the call was broken off (fault or service)
    uint32_t exceptionCode;     // 0 unless a fault broke the call off
    uint32_t exceptionAddress;
    uint32_t thread;            // the thread that made the call
};
static_assert(sizeof(HostCallFrame) == 64);
static_assert(offsetof(HostCallFrame, espBefore) == 4);
static_assert(offsetof(HostCallFrame, espAfter) == 8);
static_assert(offsetof(HostCallFrame, result) == 12);
static_assert(offsetof(HostCallFrame, before) == 16);
static_assert(offsetof(HostCallFrame, after) == 32);
static_assert(offsetof(HostCallFrame, aborted) == 48);

// The call in progress; set by the caller of HostCallThunk, one at a time.
extern "C" HostCallFrame* hostCallFrame;

// Pushes count words from args, last first, and calls routine (standard
// calling convention); returns EAX. Fills *hostCallFrame.
extern "C" uint32_t HostCallThunk(uint32_t routine, const uint32_t* args, uint32_t count);
// Breaks off the call in progress: HostCallThunk returns with aborted set.
// Only for code running inside that call, on its thread.
extern "C" [[noreturn]] void HostCallAbort();
