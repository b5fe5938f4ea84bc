// make-sound's conversion into memory, as data: the file's bytes and what
// they are made of, or why no sound the gauge plays can be made from it.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_codec.h"
#include "setup/work/sounds/sound_level.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

// What the pilot asks of a conversion beyond the file: its loudness and its start.
struct SoundOptions {
    double volumePercent = 100;  // 100: the samples unchanged
    bool keepStart = false;      // false: silence before the sound starts is cut to a few ms
};

// How IN's samples were read.
enum class SoundSource {
    Pcm,    // PCM or float in a WAV, read here
    Codec,  // a compressed WAV, decoded by the PC's codec (decoded says which)
    Mp3,    // an .mp3 file, decoded by the PC's MP3 codec (mp3 holds its first frame)
};

enum class ConvertRefusal {
    None,
    Unread,              // the wave reader refuses it: see unread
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
    VolumeRefused,       // options.volumePercent is not one SoundVolumeTaken takes
};

struct SoundConversion {
    ConvertRefusal refusal = ConvertRefusal::Unread;
    SoundCheck unread;          // Unread: the reader's refusal
    std::vector<BYTE> format;   // IN's format record, once read
    DWORD announcedBytes = 0;   // data bytes the data chunk announces, once found
    DWORD heldBytes = 0;        // of them, the bytes the file holds
    DWORD inFrames = 0;         // the frames IN holds (for Codec and Mp3: of the part decoded)
    bool inFramesKnown = true;  // false: IN holds more than was decoded, how much is not known
    WORD channels = 0;          // what goes out: 16-bit PCM of this many channels
    DWORD rate = 0;             // at IN's rate
    DWORD outFrames = 0;        // at most 0.7 s of them
    std::string wav;            // the whole file

    SoundOptions options;               // as asked
    SoundSource source = SoundSource::Pcm;
    SoundFileKind kind = SoundFileKind::Wave;  // IN by its first bytes
    DecodedSound decoded = {};          // Codec and Mp3: the codec's answer (its pcm emptied)
    Mp3File mp3 = {};                   // Mp3: the container's facts (its audio emptied)
    SoundVolume volume = {SoundVolumeFate::Unchanged, 100};
    SoundStart start = {};              // of the sound as decoded, before any cut
    DWORD startCutFrames = 0;           // frames of leading silence cut
    // The codec stopped at damaged data, or decoded far less than the data
    // holds: what goes out is the part before the damage (inFrames of it).
    bool decodedPart = false;
    SoundLevel level = {};              // of what goes out

    bool Made() const { return refusal == ConvertRefusal::None; }
    // Cut at its end: IN goes on past what goes out.
    bool Cut() const { return !inFramesKnown || inFrames > startCutFrames + outFrames; }
    bool DecodedPart() const { return decodedPart; }
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

SoundConversion ConvertSound(const std::string& in, const SoundOptions& options = {});
// "0.38 s of 16-bit mono 22050 Hz PCM from 1-channel 24-bit PCM (format tag 1)",
// then what was done beyond that: ", 0.20 s of silence at the start cut, at 60 % volume".
std::string ConversionWords(const SoundConversion& conversion);
// Why it was refused, as make-sound says it of IN.
Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& conversion);
// make-sound's findings of IN: a data chunk that announces more than the
// file holds, and a refusal.
void SayConversion(const std::string& in, const SoundConversion& conversion, Findings& said);
