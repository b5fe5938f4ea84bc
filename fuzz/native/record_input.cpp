// The format record's targets' input split into the record and the data.
#include "fuzz/native/record_input.h"

#include "setup/work/sounds/wave_record.h"

#include <cstring>

// Cuts one fuzz input into a format record and sample bytes; the record gets as much room after
// its head as its cbSize asks for, however short the stored chunk is.
bool SplitInput(const uint8_t* data, size_t size, std::vector<uint8_t>& record, std::vector<uint8_t>& samples)
{
    if (size < 2)
        return false;
    uint16_t chunk;
    std::memcpy(&chunk, data, 2);
    data += 2;
    size -= 2;
    if (chunk < 16 || chunk > size)
        return false;
    WaveRecord head = {};
    std::memcpy(&head, data, 16);
    if (head.wFormatTag != WAVE_TAG_PCM && chunk >= 18)
        std::memcpy(&head.cbSize, data + 16, 2);
    record.assign(sizeof head + head.cbSize, 0);
    std::memcpy(record.data(), &head, sizeof head);
    // The smaller count wins: a longer chunk is cut to cbSize, a shorter one leaves zeros.
    if (chunk > sizeof head)
        std::memcpy(record.data() + sizeof head, data + sizeof head,
                    chunk - sizeof head < head.cbSize ? chunk - sizeof head : head.cbSize);
    samples.assign(data + chunk, data + size);
    return true;
}

