// The sample format inside the extensible form, and what silence is.
#include "setup/work/sounds/sound_format.h"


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
// The extra bytes an extensible record carries after its 18-byte head: 2 of valid bits, 4 of mask
// and 16 of GUID, which makes the 40 bytes in all.
constexpr uint16_t CB_EXTENSIBLE = 22;

// Copies the fixed head out, so format needs no alignment, but it must point to at least
// sizeof(WaveRecord) readable bytes: no length is passed to check.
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
    // A record whose cbSize is too small for the mask and GUID keeps its outer tag, and extensible
    // stays false; reading on would run past its end.
    if (head.wFormatTag != WAVE_TAG_EXTENSIBLE || head.cbSize < CB_EXTENSIBLE)
        return layout;
    const auto* bytes = static_cast<const uint8_t*>(format);
    layout.extensible = true;
    memcpy(&layout.channelMask, bytes + EXTENSIBLE_MASK_AT, 4);
    uint32_t first = 0;
    memcpy(&first, bytes + EXTENSIBLE_GUID_AT, 4);
    // The tag is replaced only when the GUID is a plain tag in disguise: first = 3 with the shared
    // tail gives float. The bound stops a wider value from being truncated into a valid tag, as
    // 0x10001 would become 1. Otherwise tag stays 0xFFFE with extensible true, which
    // SoundFormatName reports as an unknown kind.
    if (memcmp(bytes + EXTENSIBLE_GUID_AT + 4, SUBTYPE_TAIL, sizeof SUBTYPE_TAIL) == 0 && first <= 0xFFFF)
        layout.tag = uint16_t(first);
    return layout;
}

// Compares bytes, not samples, so data must begin on a sample boundary for the float sign test to
// land right. Empty data counts as silence.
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
