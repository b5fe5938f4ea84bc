// The sound cue's rules: the file it plays, the formats it asks DirectSound
// for a buffer for, in the order its load checks them, and the buffer it
// asks for. The module's load follows them step by step; the setup
// program's sound commands and the benchmark ask them instead of restating
// them, so that what they say is what the gauge does.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "sound/cue_format.h"
#include "sound/wave_file.h"

// Relative to the current folder: the simulator's own.
constexpr const char CUE_PATH[] = "Sound\\VELK_Trim_Sound.wav";
// The buffer's controls: frequency, pan and volume.
constexpr DWORD CUE_BUFFER_FLAGS = DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;

// The size of the buffer the cue asks for: 0.7 s in the file's own byte rate.
inline DWORD CueBufferBytes(const WAVEFORMATEX* format)
{
    return CuePortion(format->nAvgBytesPerSec);
}

// The byte the buffer holds past the file's data: 8-bit PCM is unsigned.
inline BYTE CueSilence(const WAVEFORMATEX* format)
{
    return format->wBitsPerSample == 8 ? 0x80 : 0x00;
}

// The request has exactly five fields; later DirectSound versions add a sixth.
static_assert(sizeof(DSBUFFERDESC) == 20, "build with DIRECTSOUND_VERSION 0x0500");

// The cue's request for a buffer of bytes in format.
inline void CueDescribeBuffer(DSBUFFERDESC* description, DWORD bytes, WAVEFORMATEX* format)
{
    description->dwSize = sizeof *description;
    description->dwFlags = CUE_BUFFER_FLAGS;
    description->dwBufferBytes = bytes;
    description->dwReserved = 0;
    description->lpwfxFormat = format;
}

// The cue's checks of an open file, in its order: the format, then the
// search for the data. Windows' DirectSound refuses other rates, and samples
// over 32 bits, itself; Wine's takes them and its mixer thread then faults
// (a divide by zero at rates of some MHz, a jump through no converter for
// samples of 48 bits and more), ending the whole process. No such buffer is
// ever requested.
CueFileCheck CueCheckFile(WaveFile* file);
