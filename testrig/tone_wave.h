// Sounds written as the WAV files the tests give the programs: samples as
// fractions of full scale (a cosine tone, a square tone, runs of one
// level), written in any channels, rate and sample format the tests need.
#pragma once

#include <windows.h>
#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "testrig/riff_builder.h"

// A tone of 1 kHz at 22050 Hz, its crests exactly at +peak and -peak (a
// cosine, half a second), after silentFrames of silence.
inline std::vector<double> Tone(double peak, double seconds = 0.5, size_t silentFrames = 0)
{
    const size_t frames = size_t(22050 * seconds);
    std::vector<double> x(silentFrames + frames, 0.0);
    for (size_t i = 0; i < frames; ++i)
        x[silentFrames + i] = peak * std::cos(2 * 3.14159265358979323846 * 1000 * double(i) / 22050);
    return x;
}

// A square tone at +-peak, 40 frames a period counted from the file's
// start: silentFrames of silence, then frames of the tone.
inline std::vector<double> SquareTone(double peak, size_t frames, size_t silentFrames = 0)
{
    std::vector<double> x(silentFrames + frames, 0.0);
    for (size_t f = silentFrames; f < x.size(); ++f)
        x[f] = (f / 20) % 2 ? peak : -peak;
    return x;
}

// Runs of one level each: (frames, level).
inline std::vector<double> Levels(std::initializer_list<std::pair<size_t, double>> runs)
{
    std::vector<double> x;
    for (const auto& [frames, level] : runs)
        x.insert(x.end(), frames, level);
    return x;
}

// The format a sound is written in.
struct ToneFormat {
    uint16_t tag = WAVE_FORMAT_PCM;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

// x written in format, each frame's sample in every channel. 8-bit samples
// rest at 128 and reach 0 and 255 at full scale; 16- and 24-bit ones are
// signed and saturate; IEEE float (tag 3) is x as it is. Another tag's data
// is written as the PCM of its bits, and its format record counts its
// extra bytes (none), as every record but PCM's does.
inline Bytes ToneWave(const std::vector<double>& x, const ToneFormat& format = {})
{
    Bytes data;
    const auto integer = [](double v, double full) { return std::lround(std::max(-full, std::min(full - 1, v * full))); };
    for (double v : x) {
        for (int c = 0; c < format.channels; ++c) {
            if (format.tag == WAVE_FORMAT_IEEE_FLOAT) {
                const float f = float(v);
                uint32_t u;
                memcpy(&u, &f, 4);
                PutU32(data, u);
            } else if (format.bits == 8) {
                data.push_back(uint8_t(std::lround(std::max(0.0, std::min(255.0, 128 + v * 128)))));
            } else if (format.bits == 16) {
                PutU16(data, uint16_t(int16_t(integer(v, 32768))));
            } else if (format.bits == 24) {
                const int32_t s = int32_t(integer(v, 8388608));
                data.push_back(uint8_t(s));
                data.push_back(uint8_t(s >> 8));
                data.push_back(uint8_t(s >> 16));
            }
        }
    }
    Bytes record = FormatBody(format.tag, format.channels, format.rate, format.bits);
    if (format.tag != WAVE_FORMAT_PCM)
        PutU16(record, 0);
    return Riff({Chunk("fmt ", record), Chunk("data", data)});
}

// The forms most tests use: mono 22050 Hz.
inline Bytes Pcm16Wave(const std::vector<double>& x)
{
    return ToneWave(x);
}

inline Bytes Pcm8Wave(const std::vector<double>& x)
{
    return ToneWave(x, {WAVE_FORMAT_PCM, 1, 22050, 8});
}

inline Bytes FloatWave(const std::vector<double>& x)
{
    return ToneWave(x, {WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32});
}
