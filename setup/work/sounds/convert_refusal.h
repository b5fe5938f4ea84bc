// Why no sound the gauge plays can be made from a file: the answer of the
// format judgement, the readers and the shaping alike, as a value.
#pragma once

enum class ConvertRefusal {
    None,
    Unread,              // the wave reader refuses it (the check says why)
    FormatDoesNotAddUp,  // block align against channels and bits
    CannotConvert,       // samples other than PCM of 8 to 32 bits or float of 32 or 64
    NoCodec,             // this PC has no codec for IN's format tag
    CodecRefused,        // the PC's codec refuses IN's format record
    Damaged,             // the codec takes the format, and nothing decodes
    OtherKind,           // Ogg, FLAC, AAC, M4A, WMA: kind says which
    Mp3NoFrame,          // an .mp3 (or its ID3 tag) with no MPEG Layer III frame
    Mp3TagPastEnd,       // an .mp3 whose ID3v2 tag runs past the file's end
    RateOutOfRange,      // outside the rates the gauge plays
    NoDataChunk,
    NoSamples,
    SamplesUnreadable,
    AllSilence,          // the part the gauge would play is silence
    VolumeRefused,       // the volume asked is not one SoundVolumeTaken takes
};
