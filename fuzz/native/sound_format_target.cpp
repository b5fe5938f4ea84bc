// The format record's readers on any record: the sample layout inside the
// extensible form, the kinds make-sound decodes or hands to a codec, the
// format's name, and silence in the data that follows.
#include "fuzz/native/record_input.h"
#include "setup/work/sounds/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> record, samples;
    if (!SplitInput(data, size, record, samples))
        return 0;
    const SampleLayout layout = SoundSampleLayout(record.data());
    (void)layout;
    SoundConvertible(record.data());
    SoundCompressed(record.data());
    SoundFormatName(record.data());
    SoundAllSilence(samples, record.data());
    return 0;
}
