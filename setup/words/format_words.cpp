// Sound file formats in the user's words.
#include "setup/words/format_words.h"
#include "setup/words/numbers.h"

#include "setup/work/sounds/sound_level.h"
#include "setup/words/message_text.h"

#include <cstdint>
#include <cstdio>

// A known tag's name; "" for one of no name.
static std::string TagName(uint16_t tag)
{
    // The empty name is a signal and not a text to show: SoundFormatName tests for it and then
    // gives the tag's number or speaks of an unknown kind. A new tag needs a case here to be named
    // in both the plain and the extensible wording.
    switch (tag) {
    case WAVE_TAG_PCM: return FormatMessageText(MessageId::TagPcm);
    case WAVE_TAG_ADPCM: return FormatMessageText(MessageId::TagAdpcm);
    case WAVE_TAG_IEEE_FLOAT: return FormatMessageText(MessageId::TagFloat);
    case WAVE_TAG_ALAW: return FormatMessageText(MessageId::TagAlaw);
    case WAVE_TAG_MULAW: return FormatMessageText(MessageId::TagMulaw);
    case WAVE_TAG_DVI_ADPCM: return FormatMessageText(MessageId::TagImaAdpcm);
    case WAVE_TAG_GSM610: return FormatMessageText(MessageId::TagGsm);
    case WAVE_TAG_MPEGLAYER3: return FormatMessageText(MessageId::Mp3Name);
    case WAVE_TAG_MPEG: return FormatMessageText(MessageId::TagMpeg);
    default: return "";
    }
}

// Goes from the most particular wording to the least: the extensible forms, then plain samples
// with their bits, then a compressed format by its name, and last the bare tag number.
std::string SoundFormatName(const void* format)
{
    // The record is read once, here, and what follows works on the copy. In an extensible record
    // the tag is that of the samples it holds; it is still WAVE_TAG_EXTENSIBLE when no such tag
    // was found.
    const SampleLayout s = SoundSampleLayout(format);
    const std::string name = TagName(s.tag);
    const std::string bits = std::to_string(s.bits), tag = std::to_string(s.tag);
    // The number of bits is said only for PCM and floating-point samples. For the other formats
    // the name and tag are given without it.
    const bool plain = s.tag == WAVE_TAG_PCM || s.tag == WAVE_TAG_IEEE_FLOAT;
    // Tested first, because an extensible record holding PCM would otherwise read as plain PCM,
    // which the gauge treats differently.
    if (s.extensible) {
        // Both cases mean that the kind inside cannot be named: no tag was found for it, or one
        // that TagName does not know.
        if (s.tag == WAVE_TAG_EXTENSIBLE || name.empty())
            return FormatMessageText(MessageId::ExtensibleUnknown);
        // Bits go in as %1 and the name as %2 in every language. English says "holding 24-bit PCM"
        // and the German text turns the two round, so the order of the arguments must not be
        // changed to suit one language.
        if (plain)
            return FormatMessageText(MessageId::ExtensibleBits, bits, name);
        return FormatMessageText(MessageId::ExtensibleHolding, name);
    }
    // A 32-bit record with tag 3 gives "32-bit floating-point samples (format tag 3)".
    if (plain)
        return FormatMessageText(MessageId::FormatBits, bits, name, tag);
    if (!name.empty())
        return FormatMessageText(MessageId::FormatNamed, name, tag);
    // A 16-bit tag makes four hex digits, which with the closing NUL take five of these eight
    // bytes. Tag 4660 gives "format tag 4660 (0x1234)"; the "0x" stands in the table's text, not
    // here.
    char hex[8];
    snprintf(hex, sizeof hex, "%04X", s.tag);
    return FormatMessageText(MessageId::FormatTag, tag, hex);
}

// One and two channels have words of their own, and other counts are given as a number: 16 bits, 6
// channels and 44100 Hz give "16-bit 6-channel 44100 Hz PCM". No value is checked, so a damaged
// record's 0 channels are shown as they stand.
std::string SoundDescribePcm(uint16_t bits, uint16_t channels, uint32_t rate)
{
    const std::string b = std::to_string(bits), r = std::to_string(static_cast<unsigned long>(rate));
    if (channels == 1)
        return FormatMessageText(MessageId::PcmMono, b, r);
    if (channels == 2)
        return FormatMessageText(MessageId::PcmStereo, b, r);
    return FormatMessageText(MessageId::PcmChannels, b, std::to_string(channels), r);
}

std::string SoundSeconds(double seconds)
{
    // The number is made by DecimalWords and the unit comes from the table, so the result is text
    // for a field and not a number to calculate with.
    return FormatMessageText(MessageId::Seconds, DecimalWords(seconds, 2));
}

// The names carry their article, "an MP3 file" or "a WAV file", because they are set into
// sentences such as "cannot convert %1".
std::string SoundKindName(SoundFileKind kind)
{
    switch (kind) {
    case SoundFileKind::Mp3: return FormatMessageText(MessageId::KindMp3);
    case SoundFileKind::Wave: return FormatMessageText(MessageId::KindWave);
    case SoundFileKind::Ogg: return FormatMessageText(MessageId::KindOgg);
    case SoundFileKind::Flac: return FormatMessageText(MessageId::KindFlac);
    case SoundFileKind::Aac: return FormatMessageText(MessageId::KindAac);
    case SoundFileKind::Mp4: return FormatMessageText(MessageId::KindMp4);
    case SoundFileKind::Wma: return FormatMessageText(MessageId::KindWma);
    // Unknown has its own case and there is no default, so a compiler can warn when a new kind is
    // added without a name. A value outside the enumeration also ends at the sentence for an
    // unknown kind.
    case SoundFileKind::Unknown: break;
    }
    return FormatMessageText(MessageId::KindUnknown);
}

// Describes the file by the one frame kept in its record, so rate and channels are that frame's
// and are taken to hold for the whole file.
std::string SoundMp3Words(const Mp3File& mp3)
{
    const Mp3Frame& f = mp3.frame;
    // The version is held as ten times its number: 10 is MPEG-1 and 20 is MPEG-2. Other values are
    // worded as 2.5 without a further test.
    const char* version = f.version == 10 ? "1" : f.version == 20 ? "2" : "2.5";
    const std::string rate = std::to_string(static_cast<unsigned long>(f.rate));
    // A count other than 1 is called stereo. The word is looked up in the table on its own and
    // then goes into the longer sentence as a field, so both are in the same language.
    const std::string channels = FormatMessageText(f.channels == 1 ? MessageId::Mono : MessageId::Stereo);
    // One frame's bit rate says nothing about a file whose rate changes, so this sentence has no
    // field for it.
    if (mp3.variableRate)
        return FormatMessageText(MessageId::Mp3Variable, version, rate, channels);
    // The bit rate is held in bits per second and shown in whole kilobits: 128000 gives "128
    // kbit/s".
    return FormatMessageText(MessageId::Mp3Constant, version, rate, channels,
                             std::to_string(static_cast<unsigned long>(f.bitRate / 1000)));
}

// Changes to milliseconds for short spans because two decimals of a second would hide them: 3 ms
// would read as "0.00 s".
std::string SoundSpan(size_t frames, uint32_t rate)
{
    // Asks whether the span is under a hundredth of a second without dividing. The products are
    // made in 64 bits, since size_t has only 32 in a 32-bit program and a large frame count would
    // overflow. At 22050 Hz, 67 frames give 6700, which is below 22050, and 67000 / 22050 makes "3
    // ms"; 221 frames give 22100 and go on to the seconds. Milliseconds are cut and not rounded,
    // so 220 frames, 9.98 ms, read as "9 ms".
    if (uint64_t(frames) * 100 < rate)
        return FormatMessageText(MessageId::Milliseconds, std::to_string(uint64_t(frames) * 1000 / rate));
    // Divided as double, because a whole-number division would turn each span under a second into
    // 0.
    return SoundSeconds(double(frames) / rate);
}

// Only words the refusal; whether the percent is out of range is for the caller to decide before
// it asks.
std::string SoundVolumeRefusalWords(double percent)
{
    // The limits come from the constants of the volume rule and are not written into the table, so
    // a changed limit shows up in this sentence too. The three numbers go through the same
    // function, and the percent signs are the table's own %%.
    return FormatMessageText(MessageId::VolumeNotTaken, ShortNumberWords(percent), ShortNumberWords(SOUND_VOLUME_LEAST),
                             ShortNumberWords(SOUND_VOLUME_MOST));
}
