// .mp3 files read by our own container code: tags skipped, the first MPEG
// Layer III frame found and described in the record Windows' MP3 codec
// takes. The frames themselves are the codec's to decode. Pure code on
// bytes in memory (the file is read in mp3_read_file.cpp), fuzzed natively.
#include "setup/work/sounds/mp3_file.h"

#include <cstring>

namespace {

constexpr uint32_t ID3V1_BYTES = 128;
// ASF's header object, the start of every WMA file.
const uint8_t ASF_GUID[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                           0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
// Layer III bit rates in kbit/s by index, MPEG-1 and MPEG-2/2.5.
const uint16_t KBITS[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
const uint32_t MPEG1_RATES[3] = {44100, 48000, 32000};

uint32_t BigEndian(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

// The size is syncsafe (7 bits a byte), a v2.4 footer adds 10 more.
uint32_t Mp3TagBytes(const uint8_t* head)
{
    if (memcmp(head, "ID3", 3) != 0 || head[3] == 0xFF || head[4] == 0xFF)
        return 0;
    for (int i = 6; i < 10; ++i)
        if (head[i] & 0x80)
            return 0;
    const uint32_t size = uint32_t(head[6]) << 21 | uint32_t(head[7]) << 14 | uint32_t(head[8]) << 7 | head[9];
    return MP3_TAG_HEADER + size + (head[3] >= 4 && (head[5] & 0x10) ? MP3_TAG_HEADER : 0);
}

namespace {

SoundFileKind KindByMagic(const uint8_t* p, uint32_t size)
{
    if (size >= 12 && memcmp(p, "RIFF", 4) == 0 && memcmp(p + 8, "WAVE", 4) == 0)
        return SoundFileKind::Wave;
    if (size >= 4 && memcmp(p, "OggS", 4) == 0)
        return SoundFileKind::Ogg;
    if (size >= 4 && memcmp(p, "fLaC", 4) == 0)
        return SoundFileKind::Flac;
    if (size >= 8 && memcmp(p + 4, "ftyp", 4) == 0)
        return SoundFileKind::Mp4;
    if (size >= 16 && memcmp(p, ASF_GUID, 16) == 0)
        return SoundFileKind::Wma;
    // ADTS: a 12-bit sync and layer 0, which MPEG audio reserves.
    if (size >= 2 && p[0] == 0xFF && (p[1] & 0xF6) == 0xF0)
        return SoundFileKind::Aac;
    return SoundFileKind::Unknown;
}

// The Layer III frame header at p (4 bytes), or false.
bool ParseHeader(const uint8_t* p, Mp3Frame& f)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int version = p[1] >> 3 & 3, layer = p[1] >> 1 & 3;
    const int kbitsIndex = p[2] >> 4, rateIndex = p[2] >> 2 & 3, padding = p[2] >> 1 & 1;
    if (version == 1 || layer != 1 || kbitsIndex == 0 || kbitsIndex == 15 || rateIndex == 3)
        return false;
    const bool mpeg1 = version == 3;
    f.version = mpeg1 ? 10 : version == 2 ? 20 : 25;
    f.rate = MPEG1_RATES[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    f.channels = (p[3] >> 6) == 3 ? 1 : 2;
    f.bitRate = uint32_t(KBITS[mpeg1 ? 0 : 1][kbitsIndex]) * 1000;
    f.samples = mpeg1 ? 1152 : 576;
    f.bytes = f.samples / 8 * f.bitRate / f.rate + padding;
    return true;
}

// A frame header at at, followed by another of the same stream or by the
// end: one sync word alone is too easily found in junk. at may lie past the
// end (a frame that says it runs beyond the file): no frame there.
bool FrameAt(const uint8_t* p, uint32_t size, uint32_t at, Mp3Frame& f)
{
    if (at > size || size - at < 4 || !ParseHeader(p + at, f))
        return false;
    const uint32_t next = at + f.bytes;
    if (next >= size || size - next < 4)
        return true;
    Mp3Frame g;
    return ParseHeader(p + next, g) && g.version == f.version && g.rate == f.rate;
}

// The encoder's record in frame f at p, if it has one: 'Xing' or 'Info'
// after the side information, 'VBRI' at 32 bytes past the header.
// avgBytes receives the average rate where the record gives it. held is
// what the region holds from p on: a cut file's frame may end past it.
bool InfoFrame(const uint8_t* p, uint32_t held, const Mp3Frame& f, bool& variable, uint32_t& avgBytes)
{
    const uint32_t side = f.version == 10 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    const uint32_t xing = 4 + ((p[1] & 1) ? 0 : 2) + side, vbri = 36;
    const uint32_t room = held < f.bytes ? held : f.bytes;
    avgBytes = 0;
    uint32_t frames = 0, bytes = 0;
    if (xing + 16 <= room && (memcmp(p + xing, "Xing", 4) == 0 || memcmp(p + xing, "Info", 4) == 0)) {
        variable = p[xing] == 'X';
        const uint32_t flags = BigEndian(p + xing + 4);
        if ((flags & 3) == 3) {
            frames = BigEndian(p + xing + 8);
            bytes = BigEndian(p + xing + 12);
        }
    } else if (vbri + 18 <= room && memcmp(p + vbri, "VBRI", 4) == 0) {
        variable = true;
        bytes = BigEndian(p + vbri + 10);
        frames = BigEndian(p + vbri + 14);
    } else {
        return false;
    }
    // Only a rate Layer III can have (8 to 320 kbit/s) is taken.
    const double average = frames && bytes ? double(bytes) * f.rate / (double(frames) * f.samples) : 0;
    if (average >= 1000 && average <= 40000)
        avgBytes = uint32_t(average);
    return true;
}

}  // namespace

void Mp3ReadRegion(const uint8_t* region, uint32_t size, bool atEnd, Mp3File& m)
{
    m.kind = KindByMagic(region, size);
    if (m.kind != SoundFileKind::Unknown)
        return;
    if (atEnd && size >= ID3V1_BYTES && memcmp(region + size - ID3V1_BYTES, "TAG", 3) == 0) {
        size -= ID3V1_BYTES;
        m.trailerTag = true;
    }
    const uint32_t searched = size < MP3_JUNK_BYTES ? size : MP3_JUNK_BYTES;
    uint32_t at = 0;
    Mp3Frame f = {};
    while (at < searched && !FrameAt(region, size, at, f))
        ++at;
    if (at == searched) {
        // A tag says it was meant to be an MP3.
        m.problem = Mp3Problem::NoFrame;
        if (m.tagBytes)
            m.kind = SoundFileKind::Mp3;
        return;
    }
    m.kind = SoundFileKind::Mp3;
    m.junkBytes = at;
    uint32_t avgBytes = 0;
    if (InfoFrame(region + at, size - at, f, m.variableRate, avgBytes)) {
        m.infoFrame = true;
        const Mp3Frame info = f;
        at += info.bytes;
        if (!FrameAt(region, size, at, f) || f.version != info.version || f.rate != info.rate) {
            m.problem = Mp3Problem::NoFrame;
            return;
        }
    }
    m.frame = f;
    uint32_t audio = size - at;
    if (audio > MP3_READ_BYTES)
        audio = MP3_READ_BYTES;
    m.audio.assign(region + at, region + at + audio);

    WaveRecord& w = m.format.wfx;
    w.wFormatTag = WAVE_TAG_MPEGLAYER3;
    w.nChannels = f.channels;
    w.nSamplesPerSec = f.rate;
    w.nAvgBytesPerSec = avgBytes ? avgBytes : f.bitRate / 8;
    w.nBlockAlign = 1;
    w.wBitsPerSample = 0;
    w.cbSize = MP3_RECORD_EXTRA_BYTES;
    m.format.wID = MP3_RECORD_ID_MPEG;
    // Frames are padded as the standard says, each by its header's bit.
    m.format.fdwFlags = MP3_RECORD_PADDING_ISO;
    m.format.nBlockSize = uint16_t(f.samples / 8 * f.bitRate / f.rate);
    m.format.nFramesPerBlock = 1;
    m.format.nCodecDelay = 0;  // not known: the documented value for that
}

Mp3File Mp3ReadBytes(const uint8_t* bytes, uint32_t size)
{
    Mp3File m = {};
    m.kind = SoundFileKind::Unknown;
    uint32_t at = 0;
    while (size - at >= MP3_TAG_HEADER) {
        const uint32_t tag = Mp3TagBytes(bytes + at);
        if (tag == 0)
            break;
        if (tag > size - at) {
            m.kind = SoundFileKind::Mp3;
            m.problem = Mp3Problem::TagPastEnd;
            return m;
        }
        at += tag;
    }
    m.tagBytes = at;
    const uint32_t rest = size - at, most = MP3_JUNK_BYTES + MP3_READ_BYTES;
    Mp3ReadRegion(bytes + at, rest < most ? rest : most, rest <= most, m);
    return m;
}
