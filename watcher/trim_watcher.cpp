// The trim watcher: whether a trim movement fires the sound, and the hold-off.
#include "watcher/trim_watcher.h"

#include "sound/sound_cue.h"

constinit double lastTrim = -1.0;
constinit double lastPlayTick = -1.0;
constinit int armed = 1;

void TrimWatcherBaseline(double trim)
{
    lastTrim = trim;
}

void TrimWatcherUpdate(double trim, double tick)
{
    if (trim >= lastTrim + TRIM_STEP || trim <= lastTrim - TRIM_STEP) {
        if (armed == 1) {
            // The hold-off starts before any sound work, so a sound that
            // fails to load still holds the watcher off.
            lastPlayTick = tick;
            armed = 0;
            SoundCueReleaseBuffer();
            SoundCueLoad();
            SoundCuePlayIfIdle();
        }
        lastTrim = trim;
    }
    // Runs after the movement test: a movement in the update that reaches
    // the end of the hold-off is absorbed, not played.
    if (tick >= lastPlayTick + REARM_TICKS)
        armed = 1;
}
