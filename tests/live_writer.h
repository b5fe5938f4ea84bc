// What the live writer and the live-change test share: the record in named
// shared memory through which the writer says which replacement of the
// sound file it has begun and which it has finished, and the names of the
// ways it replaces the file, as its report gives them.
#pragma once

#include <windows.h>

#include <cstdint>

// Replacement 0 is the file the test writes before the writer starts; the
// writer's k-th replacement writes source k % sources. begun is set before
// the first change to the file, done after the last one returned, so a
// firing that read begun and done around itself saw the file of one of the
// replacements from done (taken before) to begun (taken after). loads is
// odd while the host is inside a firing, the only time the module may hold
// the file: a call refused while it stayed even and unchanged was refused
// with no load running.
struct LiveWriterState {
    volatile LONG begun;
    volatile LONG done;
    volatile LONG running;  // 1 once the writer has started its loop
    volatile LONG loads;
};
static_assert(sizeof(LiveWriterState) == 16);

// The slow writer's piece: while it writes, the file stands at a multiple
// of this many bytes.
constexpr DWORD LIVE_SLOW_PIECE = 1024;

enum LiveWay : int {
    LIVE_SAVE_IN_PLACE,   // an editor truncating and rewriting the file
    LIVE_SAVE_AND_MOVE,   // an editor saving to a temporary file, moved over it
    LIVE_SAVE_AND_REPLACE,  // the same, put in place with ReplaceFile
    LIVE_COPY_OVER,       // CopyFileA of another file over it
    LIVE_DELETE_CREATE,   // deleted, then made anew
    LIVE_SLOW_WRITE,      // truncated, then written in small pieces with pauses
    LIVE_WAYS
};

inline const char* const LIVE_WAY_NAMES[LIVE_WAYS] = {"save-in-place", "save-and-move", "save-and-replace",
                                                      "copy-over",     "delete-create", "slow-write"};
