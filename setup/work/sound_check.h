// What the gauge does with one sound file, step by step as its sound cue
// loads it, through the module's own wave reader: the fate of the file, the
// buffer the gauge asks DirectSound for, and how much of it is sound.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class SoundFate {
    CannotOpen,  // the file layer cannot open it
    NoBuffer,    // the gauge asks for no buffer: nothing plays
    Refused,     // Windows' DirectSound refuses the buffer the gauge asks for
    Plays,       // a buffer is made, filled and played
};

struct SoundCheck {
    SoundFate fate = SoundFate::CannotOpen;
    bool audible = false;    // plays, and holds a sample that is not silence
    DWORD bufferBytes = 0;   // the request, once the gauge gets as far
    DWORD soundBytes = 0;    // data bytes at the start of the buffer; silence follows
    std::vector<BYTE> data;  // those bytes
    std::string verdict;     // what check-sound says after "FILE: "
};

// path goes to the file layer as the gauge hands it its own.
SoundCheck SoundCheckFile(const std::string& path);
// Why OpenWaveFile refused the file, in the user's words ("silent: no format
// chunk"); code is its result.
std::string SoundOpenFailure(const std::string& path, DWORD code);

// What check-sound says of one sound file, for status and the window:
// whether the gauge plays audible sound from it on Windows, and the one
// verdict line.
struct SoundVerdict {
    bool audibleOnWindows;
    std::string line;
};
SoundVerdict CheckSoundVerdict(const std::string& path);
