// PCM and float samples, plainly or in the extensible form, read as
// fractions of full scale, more than two channels mixed down to stereo by
// the speakers they feed.
#include "setup/work/sounds/sound_pcm.h"

#include "setup/work/sounds/wave_record.h"

#include <cstring>

namespace {

// A centre speaker feeds both sides at 1/sqrt(2), as it sounds as loud.
constexpr double CENTRE_WEIGHT = 0.70710678118654752;

// Which side each speaker of the extensible form's channel mask feeds, bit
// by bit: left, right, centre (both) or the low-frequency channel (neither).
enum Side { LEFT, RIGHT, CENTRE, NONE };
constexpr Side SPEAKER_SIDES[18] = {LEFT,  RIGHT,  CENTRE, NONE,   LEFT, RIGHT,  LEFT,   RIGHT, CENTRE,
                                    LEFT,  RIGHT,  CENTRE, LEFT,   CENTRE, RIGHT, LEFT,  CENTRE, RIGHT};

// The speakers of a file that names none: the usual layouts by channel count.
uint32_t DefaultMask(uint16_t channels)
{
    switch (channels) {
    case 3: return 0x7;    // front left, right, centre
    case 4: return 0x33;   // front and back, left and right
    case 5: return 0x37;   // 4 + centre
    case 6: return 0x3F;   // 5.1
    case 7: return 0x13F;  // 5.1 + back centre
    case 8: return 0x63F;  // 7.1
    default: return channels >= 32 ? 0xFFFFFFFF : (uint32_t(1) << channels) - 1;
    }
}

int Bits(uint32_t mask)
{
    int n = 0;
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

// Per channel, its weight in the left and the right output channel. Each
// side's weights add up to 1, so the mix never clips.
void MixWeights(const SampleLayout& s, std::vector<double>& left, std::vector<double>& right)
{
    left.assign(s.channels, 0);
    right.assign(s.channels, 0);
    const uint32_t mask = Bits(s.channelMask) == s.channels ? s.channelMask : DefaultMask(s.channels);
    int bit = 0;
    for (uint16_t c = 0; c < s.channels; ++c) {
        while (bit < 32 && !(mask & (uint32_t(1) << bit)))
            ++bit;
        const Side side = bit < 18 ? SPEAKER_SIDES[bit] : CENTRE;
        ++bit;
        left[c] = side == LEFT ? 1 : side == CENTRE ? CENTRE_WEIGHT : 0;
        right[c] = side == RIGHT ? 1 : side == CENTRE ? CENTRE_WEIGHT : 0;
    }
    for (std::vector<double>* w : {&left, &right}) {
        double sum = 0;
        for (double x : *w)
            sum += x;
        for (double& x : *w)
            x = sum > 0 ? x / sum : 1.0 / s.channels;
    }
}

// One sample as a fraction of full scale.
double Sample(const uint8_t* p, const SampleLayout& s)
{
    if (s.tag == WAVE_TAG_IEEE_FLOAT) {
        if (s.bits == 32) {
            float f;
            memcpy(&f, p, 4);
            return f;
        }
        double d;
        memcpy(&d, p, 8);
        return d;
    }
    switch (s.bits) {
    case 8: return (int(p[0]) - 128) / 128.0;
    case 16: return int16_t(p[0] | p[1] << 8) / 32768.0;
    case 24: return (int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8) / 8388608.0;
    default: return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24) /
                    2147483648.0;
    }
}

}  // namespace

// Fractions, not yet rounded: the volume is applied to these before they
// are rounded to 16 bits, so that a float sound above full scale can still
// be brought below it.
std::vector<double> SoundPcmFrames(const void* format, const uint8_t* data, size_t bytes)
{
    const SampleLayout s = SoundSampleLayout(format);
    WaveRecord f;
    memcpy(&f, format, sizeof f);
    const uint16_t outChannels = SoundPcmOutChannels(format);
    const size_t frames = bytes / f.nBlockAlign, width = s.bits / 8;
    std::vector<double> out(frames * outChannels);
    std::vector<double> left, right;
    if (s.channels > 2)
        MixWeights(s, left, right);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * f.nBlockAlign;
        if (s.channels <= 2) {
            for (uint16_t c = 0; c < s.channels; ++c)
                out[i * outChannels + c] = Sample(frame + c * width, s);
            continue;
        }
        double l = 0, r = 0;
        for (uint16_t c = 0; c < s.channels; ++c) {
            const double x = Sample(frame + c * width, s);
            l += left[c] * x;
            r += right[c] * x;
        }
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
    return out;
}


uint16_t SoundPcmOutChannels(const void* format)
{
    const SampleLayout s = SoundSampleLayout(format);
    return s.channels > 2 ? 2 : s.channels;
}
