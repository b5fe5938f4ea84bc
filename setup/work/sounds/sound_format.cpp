// Sound file formats in the user's words, and the sample format inside the
// extensible form.
#include "setup/work/sounds/sound_format.h"

#include "setup/work/sounds/sound_level.h"
#include "setup/work/numbers.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The extensible form's fields after the head: valid bits, the speakers'
// mask at 20, the sub-format's GUID at 24, 40 bytes in all.
constexpr size_t EXTENSIBLE_MASK_AT = 20;
constexpr size_t EXTENSIBLE_GUID_AT = 24;

// KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share everything but their first
// word, which is the plain format tag.
static const uint8_t SUBTYPE_TAIL[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint16_t CB_EXTENSIBLE = 22;

static WaveRecord Head(const void* format)
{
    WaveRecord head;
    memcpy(&head, format, sizeof head);
    return head;
}

SampleLayout SoundSampleLayout(const void* format)
{
    const WaveRecord head = Head(format);
    SampleLayout layout = {head.wFormatTag, head.wBitsPerSample, head.nChannels, 0, false};
    if (head.wFormatTag != WAVE_TAG_EXTENSIBLE || head.cbSize < CB_EXTENSIBLE)
        return layout;
    const auto* bytes = static_cast<const uint8_t*>(format);
    layout.extensible = true;
    memcpy(&layout.channelMask, bytes + EXTENSIBLE_MASK_AT, 4);
    uint32_t first = 0;
    memcpy(&first, bytes + EXTENSIBLE_GUID_AT, 4);
    if (memcmp(bytes + EXTENSIBLE_GUID_AT + 4, SUBTYPE_TAIL, sizeof SUBTYPE_TAIL) == 0 && first <= 0xFFFF)
        layout.tag = uint16_t(first);
    return layout;
}

bool SoundAllSilence(const std::vector<uint8_t>& data, const void* format)
{
    const SampleLayout s = SoundSampleLayout(format);
    const uint8_t rest = s.tag == WAVE_TAG_PCM && s.bits == 8 ? 0x80 : 0x00;
    const size_t width = s.bits / 8;
    for (size_t i = 0; i < data.size(); ++i) {
        // A float's sign is the top bit of its last byte.
        const bool floatSign = s.tag == WAVE_TAG_IEEE_FLOAT && width > 0 && (i + 1) % width == 0 && data[i] == 0x80;
        if (data[i] != rest && !floatSign)
            return false;
    }
    return true;
}

static const char* TagName(uint16_t tag)
{
    switch (tag) {
    case WAVE_TAG_PCM: return "PCM";
    case WAVE_TAG_ADPCM: return "Microsoft ADPCM";
    case WAVE_TAG_IEEE_FLOAT: return "floating-point samples";
    case WAVE_TAG_ALAW: return "A-law";
    case WAVE_TAG_MULAW: return "mu-law";
    case WAVE_TAG_DVI_ADPCM: return "IMA ADPCM";
    case WAVE_TAG_GSM610: return "GSM 6.10";
    case WAVE_TAG_MPEGLAYER3: return "MP3";
    case WAVE_TAG_MPEG: return "MPEG audio";
    default: return nullptr;
    }
}

std::string SoundFormatName(const void* format)
{
    char text[160];
    const SampleLayout s = SoundSampleLayout(format);
    const char* name = TagName(s.tag);
    if (s.extensible) {
        if (s.tag == WAVE_TAG_EXTENSIBLE || !name)
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) of an unknown kind");
        else if (s.tag == WAVE_TAG_PCM || s.tag == WAVE_TAG_IEEE_FLOAT)
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) holding %u-bit %s", s.bits,
                     s.tag == WAVE_TAG_PCM ? "PCM" : "floating-point samples");
        else
            snprintf(text, sizeof text, "extensible format (tag 0xFFFE) holding %s", name);
    } else if (s.tag == WAVE_TAG_IEEE_FLOAT || s.tag == WAVE_TAG_PCM) {
        snprintf(text, sizeof text, "%u-bit %s (format tag %u)", s.bits,
                 s.tag == WAVE_TAG_PCM ? "PCM" : "floating-point samples", s.tag);
    } else if (name) {
        snprintf(text, sizeof text, "%s (format tag %u)", name, s.tag);
    } else {
        snprintf(text, sizeof text, "format tag %u (0x%04X)", s.tag, s.tag);
    }
    return text;
}

std::string SoundDescribePcm(uint16_t bits, uint16_t channels, uint32_t rate)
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
    return DecimalWords(seconds, 2) + " s";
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

std::string SoundSpan(size_t frames, uint32_t rate)
{
    if (uint64_t(frames) * 100 < rate)
        return std::to_string(uint64_t(frames) * 1000 / rate) + " ms";
    return SoundSeconds(double(frames) / rate);
}

std::string SoundVolumeRefusalWords(double percent)
{
    return "a volume of " + ShortNumberWords(percent) + " % is not taken (from " + ShortNumberWords(SOUND_VOLUME_LEAST) +
           " to " + ShortNumberWords(SOUND_VOLUME_MOST) + " %)";
}
