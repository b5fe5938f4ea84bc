// Compressed sound samples (ADPCM, A-law, mu-law, GSM, MP3...) decoded to
// 16-bit PCM by Windows' own codecs through the Audio Compression Manager
// (msacm32.dll); this file decodes nothing itself. Answers in data: the
// caller says it in the user's words.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>

#include "setup/work/sounds/codec_record.h"

#include <string>
#include <vector>

// How much is decoded: the gauge plays 0.7 s; codecs start with up to a few
// tens of milliseconds of their own delay, so 2 s of PCM is plenty. Decoding
// stops there, and the caller need give no more source than
// SoundCodecSourceBytes (codec_record.h) says.
constexpr DWORD SOUND_CODEC_SECONDS = 2;

enum class CodecResult {
    Decoded,        // all the source given, or the first SOUND_CODEC_SECONDS of it
    DecodedPart,    // the codec stopped early (damaged data): pcm holds what came before
    NoCodec,        // this PC has no codec for the format tag
    // A codec for the tag is here, and it refuses this format: a record that
    // lies (sizes, block align, rate or channels that cannot be, its numbers
    // disagreeing), or a rate or channel count the codec does not take.
    FormatRefused,
    Damaged,        // the codec takes the format, and nothing decodes from the data
};

struct DecodedSound {
    CodecResult result;
    WAVEFORMATEX pcmFormat;  // 16-bit PCM at the codec's rate and channels; zero unless decoded (part or whole)
    std::vector<BYTE> pcm;   // whole frames of pcmFormat
    WORD formatTag;          // the source's
    // What Windows calls the format and the codec ("IMA ADPCM", "Microsoft
    // IMA ADPCM CODEC"); empty where no codec answered.
    std::string formatTagName;
    std::string codecName;
    DWORD sourceBytes;      // of data, what was given
    DWORD sourceBytesUsed;  // what the codec consumed
    // The first ACM call that failed, and its result (0 when none did):
    // "acmStreamOpen" and 512 (ACMERR_NOTPOSSIBLE), say.
    const char* failedCall;
    MMRESULT failure;
};

// Decodes data, the first dataBytes of the data chunk, whose format record
// (WAVEFORMATEX and its cbSize extra bytes, as the wave reader gives it) is
// the formatBytes at format. Decodes piece by piece, so that a damaged block
// still leaves what came before it. Any bytes at all may come in: a record
// or data that lies about itself is a result, never a crash.
DecodedSound SoundCodecDecode(const void* format, DWORD formatBytes, const BYTE* data, DWORD dataBytes);

// The ACM drivers and streams SoundCodecDecode holds open: none once it has
// returned, whichever way it did.
LONG SoundCodecHandlesOpen();
