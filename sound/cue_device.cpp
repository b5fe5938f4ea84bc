// The sound cue's device opened for a window of the caller's own, and
// whether a load made a buffer: for a program that plays a sound as the
// gauge does without being the gauge (the setup program's Play). Apart
// from sound_cue.cpp so that the module links none of it.
#include "sound/sound_cue.h"

bool SoundCueOpenDeviceFor(HWND window, HRESULT* result)
{
    *result = DS_OK;
    if (device != nullptr)
        return true;
    *result = DirectSoundCreate(nullptr, &device, nullptr);
    if (*result != DS_OK || device == nullptr) {
        device = nullptr;
        return false;
    }
    // As the gauge does with its window, the result left to the buffer's
    // creation: a device that cannot take this level makes no buffer.
    device->SetCooperativeLevel(window, DSSCL_NORMAL);
    return true;
}

bool SoundCueHasBuffer()
{
    return buffer != nullptr;
}
