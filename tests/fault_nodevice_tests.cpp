// The real module in the panel host on a machine with no sound device: the
// program runs with an ALSA configuration whose default device cannot open,
// so that DirectSoundCreate fails. Firings and re-installs stay silent, and
// nothing is left open.
#include <gtest/gtest.h>

#include <cstdio>

#include "testrig/gauge_driver.h"

namespace {

// Run with an ALSA configuration whose default device cannot open.
TEST(NoSoundDevice, SilentThroughFiringsAndReinstallsNothingLeftOpen)
{
    ASSERT_FALSE(ExampleSound().empty()) << TRIM_EXAMPLE_WAV;
    ScratchFolder folder;
    WriteFileBytes(TRIM_SOUND_PATH, ExampleSound());
    ASSERT_NE(GetFileAttributesA(TRIM_SOUND_PATH), INVALID_FILE_ATTRIBUTES);
    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;
    double tick = 0, trim = 0;
    for (int installation = 0; installation < 2; ++installation) {
        ASSERT_TRUE(d.Install(tick, trim)) << FirstError(d.host);
        for (int i = 0; i < 3; ++i) {
            d.Update(tick + 15, trim);
            tick += 20;
            trim = trim == 0 ? FIRING_MOVE : 0;
            const UpdateOutcome o = d.Update(tick, trim);
            EXPECT_TRUE(o.ok) << FirstError(d.host);
            EXPECT_FALSE(o.asked);
            EXPECT_FALSE(o.played);
        }
        ASSERT_TRUE(d.Kill()) << FirstError(d.host);
    }
    size_t creations = 0, failedCreations = 0;
    for (const SoundCall& call : d.host.sounds)
        if (call.op == SoundOp::DirectSoundCreate) {
            ++creations;
            failedCreations += FAILED(HRESULT(call.result));
        }
    EXPECT_EQ(creations, 2u);
    EXPECT_EQ(failedCreations, 2u) << "a sound device opened: is ALSA_CONFIG_PATH the no-device one?";
    EXPECT_EQ(d.host.liveDevices, 0);
    EXPECT_EQ(d.host.liveBuffers, 0);
    EXPECT_TRUE(NobodyHolds(TRIM_SOUND_PATH)) << "the sound file is still open";
    char summary[96];
    snprintf(summary, sizeof summary, "fault NoSoundDevice: silent, longest update %.2f ms", d.longestUpdateMs);
    printf("%s\n", summary);
    RecordProperty("summary", summary);
}

}  // namespace
