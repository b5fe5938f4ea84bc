// Sound file formats in the user's words.
#include "setup/words/format_words.h"

#include "setup/work/sounds/sound_level.h"
#include "setup/words/message_text.h"

#include <cstdint>
#include <cstdio>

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

std::string SoundSpan(size_t frames, uint32_t rate)
{
    if (uint64_t(frames) * 100 < rate)
        return std::to_string(uint64_t(frames) * 1000 / rate) + " ms";
    return SoundSeconds(double(frames) / rate);
}

std::string SoundVolumeRefusalWords(double percent)
{
    char text[96];
    snprintf(text, sizeof text, "a volume of %g %% is not taken (from %g to %g %%)", percent, SOUND_VOLUME_LEAST,
             SOUND_VOLUME_MOST);
    return text;
}
