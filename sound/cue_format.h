// The sound cue's rule for a file's format record, in the order its load
// checks it: plain PCM, a rate DirectSound takes, samples it mixes. Plain
// integers, without the platform's headers, so that every reader of a
// format record builds on this one rule, natively too.
#pragma once

#include <cstdint>

// The sample rates DirectSound takes for a buffer, in Hz.
constexpr uint32_t CUE_MIN_RATE = 100;
constexpr uint32_t CUE_MAX_RATE = 200000;
// The largest PCM sample DirectSound mixes, in bits.
constexpr uint16_t CUE_MAX_BITS = 32;
// Plain PCM, the only tag the cue plays.
constexpr uint16_t CUE_PCM_TAG = 1;

// How far a load gets with the file open before it needs the device.
enum CueFileCheck {
    CUE_FILE_PLAYS,      // the cue asks for a buffer; the file stands at its data
    CUE_FILE_NOT_PCM,    // not plain PCM (tag 1)
    CUE_FILE_BAD_RATE,   // a sample rate outside CUE_MIN_RATE to CUE_MAX_RATE
    CUE_FILE_WIDE_BITS,  // samples wider than CUE_MAX_BITS
    CUE_FILE_NO_DATA,    // no data chunk found
};

// Of anything counted per second (bytes, frames), how many the cue's 0.7 s
// hold, in the cue's own 32-bit arithmetic.
constexpr uint32_t CuePortion(uint32_t perSecond)
{
    return perSecond * 7u / 10u;
}

constexpr bool CueRateTaken(uint32_t rate)
{
    return rate >= CUE_MIN_RATE && rate <= CUE_MAX_RATE;
}

// The cue's checks of the record's fields, in its order; CUE_FILE_PLAYS
// when the file is worth looking for its data in.
constexpr CueFileCheck CueCheckFormat(uint16_t tag, uint32_t rate, uint16_t bits)
{
    if (tag != CUE_PCM_TAG)
        return CUE_FILE_NOT_PCM;
    if (!CueRateTaken(rate))
        return CUE_FILE_BAD_RATE;
    if (bits > CUE_MAX_BITS)
        return CUE_FILE_WIDE_BITS;
    return CUE_FILE_PLAYS;
}
