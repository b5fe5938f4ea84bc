// The soak: the real module in the panel host for a long run of updates,
// with a firing every few dozen ticks (and a second movement inside each
// hold-off, absorbed) and a kill and re-install every few hundred or
// thousand. Every firing must be seen by the host and heard in the capture,
// the process's handles and committed memory must stay flat, and nothing
// may stay open after the last kill.
//   TRIM_SOAK_UPDATES (default 4000) and TRIM_SOAK_CYCLE (updates per
//   installation, default 800) set its length, TRIM_SOAK_TRACE=1 prints
//   every probe; tools/soak.sh runs the long one.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "testrig/gauge_driver.h"
#include "testrig/run_setting.h"

namespace {

constexpr size_t FIRE_EVERY = 48;        // ticks between firings
constexpr size_t FIRE_PHASE = 24;        // tick within the period that fires
constexpr size_t ABSORBED_AFTER = 3;     // ticks after a firing: a movement the hold-off absorbs
// Growth that still counts as noise: a few pages of committed memory, two
// handle slots, and in the heap the 60 bytes Wine 8 itself keeps from every
// DirectSoundCreate (the same with no module at all; Wine 10 keeps none)
// plus a little. While the device is open its mixer holds buffers that
// grow when it runs late (seen: 15 KB more in some installations than in
// others), so the heap is held to the byte only after a kill, when those
// are gone.
constexpr SIZE_T MEMORY_NOISE = 256 * 1024;
constexpr uintptr_t HANDLE_NOISE = 8;
constexpr SIZE_T HEAP_PER_DEVICE_OPEN = 64;
constexpr SIZE_T HEAP_NOISE_CLOSED = 256;
constexpr SIZE_T HEAP_NOISE_OPEN = 32 * 1024;

template <typename T>
T Median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of memory, the highest handle, over a tenth of the probes.
Probe Tenth(const std::vector<Probe>& probes, bool last)
{
    const size_t tenth = std::max<size_t>(1, probes.size() / 10);
    const size_t from = last ? probes.size() - tenth : 0;
    std::vector<SIZE_T> committed, heap;
    uintptr_t handle = 0;
    for (size_t i = from; i < from + tenth; ++i) {
        committed.push_back(probes[i].committed);
        heap.push_back(probes[i].heapInUse);
        handle = std::max(handle, probes[i].handle);
    }
    return {Median(committed), Median(heap), handle};
}

TEST(Soak, EveryFiringHeardNothingGrowsNothingLeftOpen)
{
    const size_t total = Setting("TRIM_SOAK_UPDATES", 4000);
    const size_t cycle = Setting("TRIM_SOAK_CYCLE", 800);
    const bool trace = Setting("TRIM_SOAK_TRACE", 0) != 0;  // print every probe
    const std::string capturePath = CaptureFilePath();
    ASSERT_FALSE(capturePath.empty()) << "TRIM_CAPTURE_WAV names no capture file";
    ASSERT_FALSE(ExampleSound().empty()) << TRIM_EXAMPLE_WAV;
    const double soundSeconds = ExampleSoundSeconds();

    ScratchFolder folder;
    WriteFileBytes(TRIM_SOUND_PATH, ExampleSound());
    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;

    // After each firing has played out, from the second installation on:
    // the first time the device opens again, Wine commits about 1 MB once.
    std::vector<Probe> probes;
    probes.reserve(total / FIRE_EVERY + 1);  // its own growth would show as a leak
    Probe afterFirstKill = {}, afterLastKill = {};
    size_t due = 0, missed = 0, unexpected = 0, heard = 0, cutShort = 0, installations = 0;
    double trim = 0;
    size_t tick = 0;
    while (tick < total) {
        ASSERT_TRUE(d.Install(double(tick), trim)) << FirstError(d.host);
        size_t firingsHere = 0;
        for (const size_t end = std::min(total, tick + cycle); tick < end; ++tick) {
            const size_t phase = tick % FIRE_EVERY;
            const double direction = (tick / FIRE_EVERY) % 2 ? -1 : 1;
            const bool fires = phase == FIRE_PHASE;
            if (fires || phase == FIRE_PHASE + ABSORBED_AFTER)
                trim += direction * FIRING_MOVE;
            const UpdateOutcome o = d.Update(double(tick), trim);
            ASSERT_TRUE(o.ok) << "tick " << tick << ": " << FirstError(d.host);
            due += fires;
            missed += fires && !o.played;
            unexpected += !fires && o.played;
            if (o.played) {
                ++firingsHere;
                ASSERT_TRUE(GaugeDriver::WaitForSilence()) << "the sound of tick " << tick << " never ended";
                if (installations > 0 || total <= cycle) {
                    d.ForgetRecords();  // the host's own records out of the heap
                    probes.push_back(TakeProbe());
                    if (trace)
                        printf("probe: tick %zu, committed %lu KB, heap in use %lu bytes, fresh handle 0x%X\n", tick,
                               static_cast<unsigned long>(probes.back().committed / 1024),
                               static_cast<unsigned long>(probes.back().heapInUse), unsigned(probes.back().handle));
                }
            }
            if (tick % 64 == 0)
                d.ForgetRecords();
        }
        ASSERT_TRUE(d.Kill()) << FirstError(d.host);
        d.ForgetRecords();
        EXPECT_EQ(d.host.liveDevices, 0) << "installation " << installations;
        EXPECT_EQ(d.host.liveBuffers, 0) << "installation " << installations;

        // The device is closed and the capture complete; the next
        // installation's device starts it afresh.
        const CaptureSounds capture = ReadCaptureSounds(capturePath, SOUND_GAP_MS);
        ASSERT_TRUE(capture.read) << capturePath;
        EXPECT_EQ(capture.sounds.size(), firingsHere) << "installation " << installations << " ending at tick "
                                                       << tick;
        heard += capture.sounds.size();
        for (const HeardSound& s : capture.sounds)
            cutShort += double(s.frames) < 0.95 * soundSeconds * capture.rate;
        (installations == 0 ? afterFirstKill : afterLastKill) = TakeProbe();
        if (trace)
            printf("kill: tick %zu, heap in use %lu bytes\n", tick,
                   static_cast<unsigned long>((installations == 0 ? afterFirstKill : afterLastKill).heapInUse));
        ++installations;
    }
    if (installations == 1)
        afterLastKill = afterFirstKill;

    EXPECT_EQ(missed, 0u);
    EXPECT_EQ(unexpected, 0u);
    EXPECT_EQ(d.firings, due);
    EXPECT_EQ(heard, d.firings);
    EXPECT_EQ(cutShort, 0u) << "sounds shorter than the example's " << soundSeconds << " s";
    ASSERT_GE(probes.size(), 2u);
    const Probe first = Tenth(probes, false), last = Tenth(probes, true);
    const SIZE_T platformHeap = HEAP_PER_DEVICE_OPEN * installations;
    EXPECT_LE(last.committed, first.committed + MEMORY_NOISE);
    EXPECT_LE(last.heapInUse, first.heapInUse + platformHeap + HEAP_NOISE_OPEN);
    EXPECT_LE(last.handle, first.handle + HANDLE_NOISE);
    EXPECT_LE(afterLastKill.committed, afterFirstKill.committed + MEMORY_NOISE);
    EXPECT_LE(afterLastKill.heapInUse, afterFirstKill.heapInUse + platformHeap + HEAP_NOISE_CLOSED);
    EXPECT_LE(afterLastKill.handle, afterFirstKill.handle + HANDLE_NOISE);
    EXPECT_TRUE(NobodyHolds(TRIM_SOUND_PATH)) << "the sound file is still open";

    auto kb = [](SIZE_T bytes) { return static_cast<unsigned long>(bytes / 1024); };
    char summary[720];
    snprintf(summary, sizeof summary,
             "soak: %zu updates in %zu installations; %zu firings of %zu due, %zu heard; longest update %.2f ms\n"
             "soak: first -> last tenth of %zu probes (from the second installation on): committed %lu -> %lu KB, "
             "heap in use %lu -> %lu bytes, fresh handle 0x%X -> 0x%X\n"
             "soak: after the first -> last kill: committed %lu -> %lu KB, heap in use %lu -> %lu bytes, "
             "fresh handle 0x%X -> 0x%X",
             d.updates, installations, d.firings, due, heard, d.longestUpdateMs, probes.size(), kb(first.committed),
             kb(last.committed), static_cast<unsigned long>(first.heapInUse),
             static_cast<unsigned long>(last.heapInUse), unsigned(first.handle), unsigned(last.handle),
             kb(afterFirstKill.committed), kb(afterLastKill.committed),
             static_cast<unsigned long>(afterFirstKill.heapInUse), static_cast<unsigned long>(afterLastKill.heapInUse),
             unsigned(afterFirstKill.handle), unsigned(afterLastKill.handle));
    printf("%s\n", summary);
    RecordProperty("summary", summary);
}

}  // namespace
