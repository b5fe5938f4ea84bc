// How closely a decoded sound matches a reference decoding of the same file
// (the encoder's own): the offset at which they line up, found by
// cross-correlation, and the signal-to-noise ratio of their difference
// there. The codec tests and the sound commands' tests judge by it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

struct SignalMatch {
    long lag = 0;             // measured frame i lines up with reference frame i + lag
    double correlation = -2;  // of the window at that lag
    double snrDb = 0;         // 200 when the two are equal
};

// measured against reference, both interleaved with the same channels: the
// lag, within maxLag, at which a window of measured (half of it, at most
// 8192 frames, from a quarter in) correlates best with reference; then the
// signal-to-noise ratio, the reference's power over that of the difference,
// over every frame both hold at that lag, measured's last tailFrames left
// out (a fade of its own).
inline SignalMatch MatchSignal(const std::vector<int16_t>& measured, const std::vector<int16_t>& reference,
                               int channels, long maxLag, size_t tailFrames = 0)
{
    const long frames = long(measured.size()) / channels, refFrames = long(reference.size()) / channels;
    const long start = frames / 4, window = frames / 2 < 8192 ? frames / 2 : 8192;
    SignalMatch best;
    for (long lag = -maxLag; lag <= maxLag; ++lag) {
        if (start + lag < 0 || start + window + lag > refFrames)
            continue;
        double xy = 0, xx = 0, yy = 0;
        for (long i = start * channels; i < (start + window) * channels; ++i) {
            const double x = reference[size_t(i + lag * channels)], y = measured[size_t(i)];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        const double c = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
        if (c > best.correlation) {
            best.lag = lag;
            best.correlation = c;
        }
    }
    double signal = 0, noise = 0;
    for (long i = best.lag < 0 ? -best.lag : 0; i + long(tailFrames) < frames && i + best.lag < refFrames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double x = reference[size_t((i + best.lag) * channels + c)], y = measured[size_t(i * channels + c)];
            signal += x * x;
            noise += (x - y) * (x - y);
        }
    best.snrDb = noise == 0 ? 200 : 10 * std::log10(signal / noise);
    return best;
}
