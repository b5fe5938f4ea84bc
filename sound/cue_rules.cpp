// The sound cue's checks of an open file before it asks for a buffer.
#include "sound/cue_rules.h"

CueFileCheck CueCheckFile(WaveFile* file)
{
    const WAVEFORMATEX* format = file->format;
    if (format->wFormatTag != WAVE_FORMAT_PCM)
        return CUE_FILE_NOT_PCM;
    if (format->nSamplesPerSec < CUE_MIN_RATE || format->nSamplesPerSec > CUE_MAX_RATE)
        return CUE_FILE_BAD_RATE;
    if (format->wBitsPerSample > CUE_MAX_BITS)
        return CUE_FILE_WIDE_BITS;
    if (SeekWaveData(&file->file, &file->dataChunk, &file->riffChunk) != 0)
        return CUE_FILE_NO_DATA;
    return CUE_FILE_PLAYS;
}
