// Tones written as the WAV files the tests give the sound commands: a
// cosine of known peak as 16-bit or 8-bit PCM or 32-bit float, mono 22050 Hz.
#pragma once

#include <windows.h>
#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "testrig/riff_builder.h"

// A tone of 1 kHz at 22050 Hz, its crests exactly at +peak and -peak (a
// cosine, half a second), as 16-bit PCM or 32-bit float.
inline std::vector<double> Tone(double peak, double seconds = 0.5, size_t silentFrames = 0)
{
    const size_t frames = size_t(22050 * seconds);
    std::vector<double> x(silentFrames + frames, 0.0);
    for (size_t i = 0; i < frames; ++i)
        x[silentFrames + i] = peak * std::cos(2 * 3.14159265358979323846 * 1000 * double(i) / 22050);
    return x;
}

inline Bytes Pcm16Wave(const std::vector<double>& x)
{
    Bytes data;
    for (double v : x) {
        const int16_t s = int16_t(std::lround(std::max(-32768.0, std::min(32767.0, v * 32768))));
        data.push_back(uint8_t(s & 0xFF));
        data.push_back(uint8_t(uint16_t(s) >> 8));
    }
    return Riff({PcmFormat(1, 22050, 16), Chunk("data", data)});
}

// 8-bit samples rest at 128 and reach 0 and 255 at full scale.
inline Bytes Pcm8Wave(const std::vector<double>& x)
{
    Bytes data;
    for (double v : x)
        data.push_back(uint8_t(std::lround(std::max(0.0, std::min(255.0, 128 + v * 128)))));
    return Riff({PcmFormat(1, 22050, 8), Chunk("data", data)});
}

inline Bytes FloatWave(const std::vector<double>& x)
{
    Bytes data(x.size() * 4);
    for (size_t i = 0; i < x.size(); ++i) {
        const float f = float(x[i]);
        memcpy(&data[i * 4], &f, 4);
    }
    return Riff({Chunk("fmt ", FormatBody(WAVE_FORMAT_IEEE_FLOAT, 1, 22050, 32)), Chunk("data", data)});
}
