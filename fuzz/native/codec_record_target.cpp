// The checks made of a compressed kind's record and data before any codec
// sees them, on any record: what passes must be one no codec divides by
// zero with, and the bad-block search must stay inside the data.
#include "fuzz/native/record_input.h"
#include "setup/work/sounds/codec_record.h"
#include "setup/work/sounds/wave_record.h"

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
    WaveRecord head;
    std::memcpy(&head, record.data(), sizeof head);
    const uint32_t source = SoundCodecSourceBytes(record.data());
    if (source < (64u << 10) || (head.nBlockAlign && source % head.nBlockAlign))
        std::abort();
    const uint32_t good = CodecBytesBeforeBadBlock(record.data(), samples.data(), uint32_t(samples.size()));
    if (good > samples.size())
        std::abort();
    CodecFramesPerBlock(record.data());
    if (CodecRecordFits(record.data())) {
        if (head.nChannels == 0 || head.nSamplesPerSec == 0 || head.nBlockAlign == 0)
            std::abort();
        if (head.wFormatTag == WAVE_TAG_MPEGLAYER3 && head.nAvgBytesPerSec < 1000)
            std::abort();
    }
    return 0;
}
