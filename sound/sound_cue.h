// Sound cue: the DirectSound device and the one buffer holding the trim sound.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "sound/wave_file.h"

constexpr const char CUE_PATH[] = "Sound\\VELK_Trim_Sound.wav";
constexpr const char CUE_WINDOW_CLASS[] = "FS98MAIN";
// The sample rates DirectSound takes for a buffer, in Hz.
constexpr DWORD CUE_MIN_RATE = 100;
constexpr DWORD CUE_MAX_RATE = 200000;
// The largest PCM sample DirectSound mixes, in bits.
constexpr WORD CUE_MAX_BITS = 32;

// The request has exactly five fields; later DirectSound versions add a sixth.
static_assert(sizeof(DSBUFFERDESC) == 20, "build with DIRECTSOUND_VERSION 0x0500");

// Module-wide state, none or zero at module load.
extern IDirectSound* device;
extern IDirectSoundBuffer* buffer;
extern HWND hostWindow;
extern WaveFile waveFile;
extern DSBUFFERDESC description;
extern DWORD bufferBytes;
extern void* region1;
extern DWORD length1;
extern void* region2;
extern DWORD length2;
extern DWORD bytesRead;
extern DWORD status;

void SoundCueOpenDevice();
void SoundCueLoad();
// The same load from another file: the setup program plays a sound as the
// gauge will before it is put in place.
void SoundCueLoadFile(const char* path);
void SoundCuePlayIfIdle();
void SoundCueReleaseBuffer();
void SoundCueClose();
