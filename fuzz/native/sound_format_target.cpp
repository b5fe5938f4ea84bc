// The format record's readers on any record: the sample layout inside the
// extensible form, the kinds make-sound decodes or hands to a codec, the
// format's name, and silence in the data that follows.
#include "fuzz/native/record_input.h"
#include "setup/work/sounds/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record, samples;
    if (!SplitInput(data, size, record, samples))
        return 0;
    const SampleLayout layout = SoundSampleLayout(record.data());
    // A record is make-sound's to decode or the codecs', never both.
    if (SoundConvertible(record.data()) && SoundCompressed(record.data()))
        std::abort();
    if (layout.extensible && SoundCompressed(record.data()))
        std::abort();
    if (SoundFormatName(record.data()).empty())
        std::abort();
    if (samples.empty() && !SoundAllSilence(samples, record.data()))
        std::abort();
    SoundAllSilence(samples, record.data());
    return 0;
}
