// The sounds in the tests' capture: the runs of frames that are not silent,
// with where each starts and how long it lasts.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

#include "testrig/capture_reader.h"

// One run of sound in the capture, from its first frame that is not silent
// to its last.
struct HeardSound {
    size_t start, frames;
};

struct CaptureSounds {
    bool read = false;  // the file was there and held a data chunk
    DWORD rate = 0;
    size_t frames = 0;
    std::vector<HeardSound> sounds;
};

// The capture's runs of sound: one ends where more than gapMs of digital
// silence follows it.
inline CaptureSounds ReadCaptureSounds(const std::string& path, DWORD gapMs)
{
    CaptureSounds c;
    CapturedPcm pcm;
    if (!ReadCapturedPcm(path, &pcm).empty())
        return c;
    c.read = true;
    c.rate = pcm.rate;
    c.frames = pcm.Frames();
    const size_t gap = size_t(c.rate) * gapMs / 1000;
    bool inSound = false;
    size_t start = 0, last = 0;
    for (size_t f = 0; f < c.frames; ++f) {
        if (pcm.Silent(f))
            continue;
        if (inSound && f - last > gap) {
            c.sounds.push_back({start, last - start + 1});
            inSound = false;
        }
        if (!inSound) {
            start = f;
            inSound = true;
        }
        last = f;
    }
    if (inSound)
        c.sounds.push_back({start, last - start + 1});
    return c;
}
