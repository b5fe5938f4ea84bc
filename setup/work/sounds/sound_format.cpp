// Sound file formats in the user's words, and the sample format inside the
// extensible form.
#include "setup/work/sounds/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

static_assert(sizeof(WAVEFORMATEXTENSIBLE) == 40);
static_assert(offsetof(WAVEFORMATEXTENSIBLE, SubFormat) == 24);

// KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share everything but their first
// word, which is the plain format tag.
static const BYTE SUBTYPE_TAIL[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr WORD CB_EXTENSIBLE = 22;

SampleLayout SoundSampleLayout(const WAVEFORMATEX* format)
{
    SampleLayout layout = {format->wFormatTag, format->wBitsPerSample, format->nChannels, 0, false};
    if (format->wFormatTag != WAVE_FORMAT_EXTENSIBLE || format->cbSize < CB_EXTENSIBLE)
        return layout;
    const auto* x = reinterpret_cast<const WAVEFORMATEXTENSIBLE*>(format);
    layout.extensible = true;
    layout.channelMask = x->dwChannelMask;
    const auto* guid = reinterpret_cast<const BYTE*>(&x->SubFormat);
    if (memcmp(guid + 4, SUBTYPE_TAIL, sizeof SUBTYPE_TAIL) == 0 && x->SubFormat.Data1 <= 0xFFFF)
        layout.tag = WORD(x->SubFormat.Data1);
    return layout;
}

bool SoundConvertible(const WAVEFORMATEX* format)
{
    const SampleLayout s = SoundSampleLayout(format);
    const bool pcm = s.tag == WAVE_FORMAT_PCM && (s.bits == 8 || s.bits == 16 || s.bits == 24 || s.bits == 32);
    const bool real = s.tag == WAVE_FORMAT_IEEE_FLOAT && (s.bits == 32 || s.bits == 64);
    return (pcm || real) && s.channels > 0 && format->nBlockAlign == s.channels * (s.bits / 8);
}

bool SoundAllSilence(const std::vector<BYTE>& data, const WAVEFORMATEX* format)
{
    const SampleLayout s = SoundSampleLayout(format);
    const BYTE rest = s.tag == WAVE_FORMAT_PCM && s.bits == 8 ? 0x80 : 0x00;
    const size_t width = s.bits / 8;
    for (size_t i = 0; i < data.size(); ++i) {
        // A float's sign is the top bit of its last byte.
        const bool floatSign = s.tag == WAVE_FORMAT_IEEE_FLOAT && width > 0 && (i + 1) % width == 0 && data[i] == 0x80;
        if (data[i] != rest && !floatSign)
            return false;
    }
    return true;
}

static const char* TagName(WORD tag)
{
    switch (tag) {
    case WAVE_FORMAT_PCM: return "PCM";
    case WAVE_FORMAT_ADPCM: return "Microsoft ADPCM";
    case WAVE_FORMAT_IEEE_FLOAT: return "floating-point samples";
    case WAVE_FORMAT_ALAW: return "A-law";
    case WAVE_FORMAT_MULAW: return "mu-law";
    case WAVE_FORMAT_DVI_ADPCM: return "IMA ADPCM";
    case WAVE_FORMAT_GSM610: return "GSM 6.10";
    case WAVE_FORMAT_MPEGLAYER3: return "MP3";
    case WAVE_FORMAT_MPEG: return "MPEG audio";
    default: return nullptr;
    }
}

std::string SoundFormatName(const WAVEFORMATEX* format)
{
    char text[160];
    const SampleLayout s = SoundSampleLayout(format);
    const char* name = TagName(s.tag);
    if (s.extensible) {
        if (s.tag == WAVE_FORMAT_EXTENSIBLE || !name)
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) of an unknown kind");
        else if (s.tag == WAVE_FORMAT_PCM || s.tag == WAVE_FORMAT_IEEE_FLOAT)
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) holding %u-bit %s", s.bits,
                     s.tag == WAVE_FORMAT_PCM ? "PCM" : "floating-point samples");
        else
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) holding %s", name);
    } else if (s.tag == WAVE_FORMAT_IEEE_FLOAT || s.tag == WAVE_FORMAT_PCM) {
        snprintf(text, sizeof text, "%u-bit %s (format tag %u)", s.bits,
                 s.tag == WAVE_FORMAT_PCM ? "PCM" : "floating-point samples", s.tag);
    } else if (name) {
        snprintf(text, sizeof text, "%s (format tag %u)", name, s.tag);
    } else {
        snprintf(text, sizeof text, "format tag %u (0x%04X)", s.tag, s.tag);
    }
    return text;
}

std::string SoundDescribePcm(WORD bits, WORD channels, DWORD rate)
{
    char text[96];
    if (channels == 1 || channels == 2)
        snprintf(text, sizeof text, "%u-bit %s %lu Hz PCM", bits, channels == 1 ? "mono" : "stereo",
                 static_cast<unsigned long>(rate));
    else
        snprintf(text, sizeof text, "%u-bit %u-channel %lu Hz PCM", bits, channels, static_cast<unsigned long>(rate));
    return text;
}

std::string SoundSeconds(double seconds)
{
    char text[32];
    snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

std::string SoundKindName(SoundFileKind kind)
{
    switch (kind) {
    case SoundFileKind::Mp3: return "an MP3 file";
    case SoundFileKind::Wave: return "a WAV file";
    case SoundFileKind::Ogg: return "an Ogg file (Vorbis, Opus or FLAC inside)";
    case SoundFileKind::Flac: return "a FLAC file";
    case SoundFileKind::Aac: return "an AAC file";
    case SoundFileKind::Mp4: return "an M4A or MP4 file (AAC or ALAC inside)";
    case SoundFileKind::Wma: return "a WMA file";
    case SoundFileKind::Unknown: break;
    }
    return "a file of an unknown kind";
}

std::string SoundMp3Words(const Mp3File& mp3)
{
    char text[128];
    const Mp3Frame& f = mp3.frame;
    const char* version = f.version == 10 ? "1" : f.version == 20 ? "2" : "2.5";
    if (mp3.variableRate)
        snprintf(text, sizeof text, "MPEG-%s Layer III, %lu Hz %s, variable bit rate", version,
                 static_cast<unsigned long>(f.rate), f.channels == 1 ? "mono" : "stereo");
    else
        snprintf(text, sizeof text, "MPEG-%s Layer III, %lu Hz %s, %lu kbit/s", version,
                 static_cast<unsigned long>(f.rate), f.channels == 1 ? "mono" : "stereo",
                 static_cast<unsigned long>(f.bitRate / 1000));
    return text;
}

bool SoundCompressed(const WAVEFORMATEX* format)
{
    const SampleLayout s = SoundSampleLayout(format);
    return s.tag != WAVE_FORMAT_PCM && s.tag != WAVE_FORMAT_IEEE_FLOAT && !s.extensible;
}

std::string SoundSpan(size_t frames, DWORD rate)
{
    if (uint64_t(frames) * 100 < rate)
        return std::to_string(uint64_t(frames) * 1000 / rate) + " ms";
    return SoundSeconds(double(frames) / rate);
}
