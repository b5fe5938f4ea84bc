// The sound cue's checks of an open file before it asks for a buffer.
#include "sound/cue_rules.h"

CueFileCheck CueCheckFile(WaveFile* file)
{
    const WAVEFORMATEX* format = file->format;
    const CueFileCheck fields = CueCheckFormat(format->wFormatTag, format->nSamplesPerSec, format->wBitsPerSample);
    if (fields != CUE_FILE_PLAYS)
        return fields;
    if (SeekWaveData(&file->file, &file->dataChunk, &file->riffChunk) != 0)
        return CUE_FILE_NO_DATA;
    return CUE_FILE_PLAYS;
}
