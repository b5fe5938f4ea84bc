// The sound cue: the DirectSound device and the one buffer built from the
// sound file at each load.
#include "sound/sound_cue.h"

constinit IDirectSound* device = nullptr;
constinit IDirectSoundBuffer* buffer = nullptr;
constinit HWND hostWindow = nullptr;
constinit WaveFile waveFile = {};
constinit DSBUFFERDESC description = {};
constinit DWORD bufferBytes = 0;
constinit void* region1 = nullptr;
constinit DWORD length1 = 0;
constinit void* region2 = nullptr;
constinit DWORD length2 = 0;
constinit DWORD bytesRead = 0;
constinit DWORD status = 0;

void SoundCueOpenDevice()
{
    hostWindow = FindWindowA(CUE_WINDOW_CLASS, nullptr);
    // A failed creation leaves device none, and the cue stays silent until
    // the next installation.
    DirectSoundCreate(nullptr, &device, nullptr);
    if (device != nullptr)
        device->SetCooperativeLevel(hostWindow, DSSCL_NORMAL);
}

// Everything of a load that needs the wave file open.
static void SoundCueFill()
{
    const WAVEFORMATEX* format = waveFile.format;
    if (CueCheckFile(&waveFile) != CUE_FILE_PLAYS)
        return;
    if (device == nullptr)
        return;

    bufferBytes = CueBufferBytes(format);
    CueDescribeBuffer(&description, bufferBytes, waveFile.format);
    if (device->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK) {
        buffer = nullptr;
        return;
    }
    // A buffer that cannot be locked stays as the device made it.
    if (buffer->Lock(0, bufferBytes, &region1, &length1, &region2, &length2, 0) != DS_OK)
        return;
    if (length1 == 0)
        return;

    // A failed read reports 0 bytes: the whole buffer becomes silence.
    ReadWaveData(waveFile.file, length1, static_cast<BYTE*>(region1), &waveFile.dataChunk, &bytesRead);
    FillMemory(static_cast<BYTE*>(region1) + bytesRead, length1 - bytesRead, CueSilence(format));
    buffer->Unlock(region1, length1, region2, 0);
}

void SoundCueLoad()
{
    SoundCueLoadFile(CUE_PATH);
}

void SoundCueLoadFile(const char* path)
{
    buffer = nullptr;
    if (OpenWaveFile(path, &waveFile.file, &waveFile.format, &waveFile.riffChunk) != 0)
        return;
    SoundCueFill();
    CloseWaveFile(&waveFile.file, &waveFile.format);
}

void SoundCuePlayIfIdle()
{
    if (buffer == nullptr)
        return;
    // status is tested whatever GetStatus returned, as the last call left it.
    buffer->GetStatus(&status);
    if ((status & DSBSTATUS_PLAYING) == 0) {
        buffer->SetCurrentPosition(0);
        buffer->Play(0, 0, 0);
    }
}

void SoundCueReleaseBuffer()
{
    if (buffer != nullptr)
        buffer->Release();
    buffer = nullptr;
}

void SoundCueClose()
{
    SoundCueReleaseBuffer();
    if (device != nullptr) {
        device->Release();
        device = nullptr;
    }
}
