// A machine without a sound device: run with an ALSA configuration whose
// default device cannot open, so that DirectSoundCreate fails.
#include <gtest/gtest.h>

#include "sound/sound_cue.h"
// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#pragma GCC diagnostic pop
#include "testrig/scratch_folder.h"

namespace {

// Guards the setting itself: with a device here, the tests below show nothing.
TEST(SoundCueNoDevice, DirectSoundCreateFailsHere)
{
    IDirectSound* probe = nullptr;
    const HRESULT result = DirectSoundCreate(nullptr, &probe, nullptr);
    EXPECT_NE(result, DS_OK);
    EXPECT_EQ(probe, nullptr);
    if (probe != nullptr)
        probe->Release();
}

// Install, fire twice and close as the gauge does: nothing is made, nothing
// fails, and the sound file is opened and closed again every time.
TEST(SoundCueNoDevice, CueStaysSilentThroughInstallFiringAndClose)
{
    ScratchFolder folder;
    WriteFileBytes(CUE_PATH, Riff({PcmFormat(1, 22050, 16), Chunk("data", Pattern(44100))}));
    for (int installation = 0; installation < 2; ++installation) {
        SCOPED_TRACE(installation);
        SoundCueOpenDevice();
        EXPECT_EQ(device, nullptr);
        SoundCueLoad();
        EXPECT_EQ(buffer, nullptr);
        for (int firing = 0; firing < 2; ++firing) {
            SoundCueReleaseBuffer();
            SoundCueLoad();
            SoundCuePlayIfIdle();
            EXPECT_EQ(buffer, nullptr);
            EXPECT_EQ(waveFile.file, nullptr);
            EXPECT_EQ(waveFile.format, nullptr);
        }
        SoundCueClose();
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(device, nullptr);
    }
    // Not held open: an open file could not be deleted.
    EXPECT_TRUE(DeleteFileA(CUE_PATH)) << "error " << GetLastError();
}

}  // namespace
