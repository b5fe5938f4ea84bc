// .mp3 files: the container read by our own code (ID3v2 tag, junk, the
// first MPEG audio frame header, a Xing/Info/VBRI frame, the ID3v1 trailer),
// giving the format record Windows' MP3 codec takes and the audio bytes for
// SoundCodecDecode. Files of other kinds are told by their magic.
#pragma once

#include "setup/work/sounds/wave_record.h"

#include <cstdint>
#include <vector>

// At most this much audio after the tag is read: 2 s of even 320 kbit/s
// MP3 is 80 KB, and the decoding stops at SOUND_CODEC_SECONDS anyway.
constexpr uint32_t MP3_READ_BYTES = 1u << 20;
// Bytes of junk searched through before the first frame.
constexpr uint32_t MP3_JUNK_BYTES = 64u << 10;

// What a file is, by its first bytes (after an ID3v2 tag).
enum class SoundFileKind {
    Mp3,      // MPEG-1, 2 or 2.5 Layer III
    Wave,     // RIFF WAVE: the wave reader's
    Ogg,      // 'OggS' (Vorbis, Opus, FLAC in Ogg)
    Flac,     // 'fLaC'
    Aac,      // ADTS frames (0xFFF1 / 0xFFF9)
    Mp4,      // 'ftyp' (M4A, MP4, AAC or ALAC inside)
    Wma,      // ASF's header GUID (WMA)
    Unknown,  // none of these (problem NoFrame), or a file that cannot be read
};

enum class Mp3Problem {
    None,
    CannotRead,  // no such file, or it cannot be opened or read
    TagPastEnd,  // the ID3v2 tag says it is longer than the file
    // No MPEG Layer III frame within MP3_JUNK_BYTES: kind Unknown, or Mp3
    // after an ID3v2 tag (the tag says so, the audio is gone).
    NoFrame,
};

// One MPEG audio frame header.
struct Mp3Frame {
    int version;        // 10 MPEG-1, 20 MPEG-2, 25 MPEG-2.5
    uint32_t rate;      // Hz
    uint16_t channels;  // 1 or 2
    uint32_t bitRate;   // bits per second
    uint32_t bytes;     // the whole frame, header and padding included
    uint16_t samples;   // per channel: 1152 (MPEG-1) or 576
};

struct Mp3File {
    SoundFileKind kind;
    Mp3Problem problem;
    uint32_t tagBytes;   // ID3v2 tags skipped at the start, headers and footers included
    uint32_t junkBytes;  // skipped between the tags and the first frame
    // The first frame holds no sound but the encoder's Xing/Info/VBRI
    // record; it is left out of audio. variableRate: a Xing or VBRI record.
    bool infoFrame;
    bool variableRate;
    bool trailerTag;  // an ID3v1 'TAG' trailer cut from the end
    Mp3Frame frame;   // the first frame of sound
    Mp3Record format;             // for SoundCodecDecode, when kind is Mp3 and problem None
    std::vector<uint8_t> audio;   // the frames from the first frame of sound on, at most MP3_READ_BYTES
};

// Reads the file (mp3_read_file.cpp: through the platform's file calls).
Mp3File Mp3ReadFile(const char* path);
// The same, from a file's bytes already in memory.
Mp3File Mp3ReadBytes(const uint8_t* bytes, uint32_t size);

// The pieces Mp3ReadFile reads with. The ID3v2 header that starts the
// bytes is MP3_TAG_HEADER bytes.
constexpr uint32_t MP3_TAG_HEADER = 10;
// The whole length of the ID3v2 tag whose header is head, or 0 when it is
// none.
uint32_t Mp3TagBytes(const uint8_t* head);
// Reads what follows the tags into m: region is at most MP3_JUNK_BYTES +
// MP3_READ_BYTES of it, atEnd when it runs to the file's end.
void Mp3ReadRegion(const uint8_t* region, uint32_t size, bool atEnd, Mp3File& m);
