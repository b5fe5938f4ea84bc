// Sound cue: the DirectSound device and the one buffer holding the trim sound.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "sound/cue_rules.h"
#include "sound/wave_file.h"

constexpr const char CUE_WINDOW_CLASS[] = "FS98MAIN";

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

// For a program that plays as the gauge does (cue_device.cpp): opens the
// device, once, with its cooperative level on window alone rather than on
// the simulator's. False when there is none: *result is DirectSoundCreate's.
bool SoundCueOpenDeviceFor(HWND window, HRESULT* result);
// Whether the last load made a buffer.
bool SoundCueHasBuffer();
