// Play on the sound cue's own code: SoundCueLoadFile and SoundCuePlayIfIdle,
// so that what is heard is what the gauge plays. The device is opened here
// rather than by SoundCueOpenDevice, which sets its cooperative level on
// any FS98MAIN window it finds: here it is the setup window's alone.
#include "setup/work/sound_play.h"

#include "sound/sound_cue.h"

PlayResult PlayAsGauge(const PlayRequest& request)
{
    if (device == nullptr) {
        const HRESULT made = DirectSoundCreate(nullptr, &device, nullptr);
        if (made != DS_OK || device == nullptr) {
            device = nullptr;
            return {PlayOutcome::NoDevice, made};
        }
        // As the gauge does with its window, the result left to the buffer's
        // creation: a device that cannot take this level makes no buffer.
        device->SetCooperativeLevel(request.window, DSSCL_NORMAL);
    }
    SoundCueReleaseBuffer();
    SoundCueLoadFile(request.path.c_str());
    if (buffer == nullptr)
        return {PlayOutcome::NothingToPlay, DS_OK};
    SoundCuePlayIfIdle();
    return {PlayOutcome::Playing, DS_OK};
}

void StopPlaying()
{
    SoundCueClose();
}
