// .mp3 files read by our own container code: tags skipped, the first MPEG
// Layer III frame found and described in the record Windows' MP3 codec
// takes. The frames themselves are the codec's to decode.
#include "setup/work/sounds/mp3_file.h"

#include <cstring>

namespace {

constexpr DWORD ID3_HEADER = 10;
constexpr DWORD ID3V1_BYTES = 128;
// ASF's header object, the start of every WMA file.
const BYTE ASF_GUID[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                           0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
// Layer III bit rates in kbit/s by index, MPEG-1 and MPEG-2/2.5.
const WORD KBITS[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                           {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
const DWORD MPEG1_RATES[3] = {44100, 48000, 32000};

DWORD BigEndian(const BYTE* p)
{
    return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3];
}

// The whole length of the ID3v2 tag that head (10 bytes) starts, or 0 when
// it starts none: the size is syncsafe (7 bits a byte), a v2.4 footer adds
// 10 more.
DWORD TagBytes(const BYTE* head)
{
    if (memcmp(head, "ID3", 3) != 0 || head[3] == 0xFF || head[4] == 0xFF)
        return 0;
    for (int i = 6; i < 10; ++i)
        if (head[i] & 0x80)
            return 0;
    const DWORD size = DWORD(head[6]) << 21 | DWORD(head[7]) << 14 | DWORD(head[8]) << 7 | head[9];
    return ID3_HEADER + size + (head[3] >= 4 && (head[5] & 0x10) ? ID3_HEADER : 0);
}

SoundFileKind KindByMagic(const BYTE* p, DWORD size)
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
bool ParseHeader(const BYTE* p, Mp3Frame& f)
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
    f.bitRate = DWORD(KBITS[mpeg1 ? 0 : 1][kbitsIndex]) * 1000;
    f.samples = mpeg1 ? 1152 : 576;
    f.bytes = f.samples / 8 * f.bitRate / f.rate + padding;
    return true;
}

// A frame header at at, followed by another of the same stream or by the
// end: one sync word alone is too easily found in junk.
bool FrameAt(const BYTE* p, DWORD size, DWORD at, Mp3Frame& f)
{
    if (size - at < 4 || !ParseHeader(p + at, f))
        return false;
    const DWORD next = at + f.bytes;
    if (next >= size || size - next < 4)
        return true;
    Mp3Frame g;
    return ParseHeader(p + next, g) && g.version == f.version && g.rate == f.rate;
}

// The encoder's record in frame f at p, if it has one: 'Xing' or 'Info'
// after the side information, 'VBRI' at 32 bytes past the header.
// avgBytes receives the average rate where the record gives it. held is
// what the region holds from p on: a cut file's frame may end past it.
bool InfoFrame(const BYTE* p, DWORD held, const Mp3Frame& f, bool& variable, DWORD& avgBytes)
{
    const DWORD side = f.version == 10 ? (f.channels == 1 ? 17 : 32) : (f.channels == 1 ? 9 : 17);
    const DWORD xing = 4 + ((p[1] & 1) ? 0 : 2) + side, vbri = 36;
    const DWORD room = held < f.bytes ? held : f.bytes;
    avgBytes = 0;
    DWORD frames = 0, bytes = 0;
    if (xing + 16 <= room && (memcmp(p + xing, "Xing", 4) == 0 || memcmp(p + xing, "Info", 4) == 0)) {
        variable = p[xing] == 'X';
        const DWORD flags = BigEndian(p + xing + 4);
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
        avgBytes = DWORD(average);
    return true;
}

// Reads what follows the tags: region is at most MP3_JUNK_BYTES +
// MP3_READ_BYTES of it, atEnd when it runs to the file's end.
void ReadRegion(const BYTE* region, DWORD size, bool atEnd, Mp3File& m)
{
    m.kind = KindByMagic(region, size);
    if (m.kind != SoundFileKind::Unknown)
        return;
    if (atEnd && size >= ID3V1_BYTES && memcmp(region + size - ID3V1_BYTES, "TAG", 3) == 0) {
        size -= ID3V1_BYTES;
        m.trailerTag = true;
    }
    const DWORD searched = size < MP3_JUNK_BYTES ? size : MP3_JUNK_BYTES;
    DWORD at = 0;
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
    DWORD avgBytes = 0;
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
    DWORD audio = size - at;
    if (audio > MP3_READ_BYTES)
        audio = MP3_READ_BYTES;
    m.audio.assign(region + at, region + at + audio);

    WAVEFORMATEX& w = m.format.wfx;
    w.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    w.nChannels = f.channels;
    w.nSamplesPerSec = f.rate;
    w.nAvgBytesPerSec = avgBytes ? avgBytes : f.bitRate / 8;
    w.nBlockAlign = 1;
    w.wBitsPerSample = 0;
    w.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    m.format.wID = MPEGLAYER3_ID_MPEG;
    // Frames are padded as the standard says, each by its header's bit.
    m.format.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
    m.format.nBlockSize = WORD(f.samples / 8 * f.bitRate / f.rate);
    m.format.nFramesPerBlock = 1;
    m.format.nCodecDelay = 0;  // not known: the documented value for that
}

}  // namespace

Mp3File Mp3ReadBytes(const BYTE* bytes, DWORD size)
{
    Mp3File m = {};
    m.kind = SoundFileKind::Unknown;
    DWORD at = 0;
    while (size - at >= ID3_HEADER) {
        const DWORD tag = TagBytes(bytes + at);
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
    const DWORD rest = size - at, most = MP3_JUNK_BYTES + MP3_READ_BYTES;
    ReadRegion(bytes + at, rest < most ? rest : most, rest <= most, m);
    return m;
}

Mp3File Mp3ReadFile(const char* path)
{
    Mp3File m = {};
    m.kind = SoundFileKind::Unknown;
    m.problem = Mp3Problem::CannotRead;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return m;
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    const DWORD size = high || low == INVALID_FILE_SIZE ? 0xFFFFFFFE : low;
    // Tags can hold pictures of megabytes: read past them, not through them.
    DWORD at = 0, got = 0;
    BYTE head[ID3_HEADER];
    bool ok = true, pastEnd = false;
    while (ok && size - at >= ID3_HEADER) {
        ok = SetFilePointer(file, LONG(at), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
             ReadFile(file, head, ID3_HEADER, &got, nullptr) && got == ID3_HEADER;
        const DWORD tag = ok ? TagBytes(head) : 0;
        if (tag == 0)
            break;
        if (tag > size - at) {
            pastEnd = true;
            break;
        }
        at += tag;
    }
    std::vector<BYTE> region;
    if (ok && !pastEnd) {
        const DWORD rest = size - at, most = MP3_JUNK_BYTES + MP3_READ_BYTES;
        region.resize(rest < most ? rest : most);
        ok = SetFilePointer(file, LONG(at), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
             (region.empty() || ReadFile(file, region.data(), DWORD(region.size()), &got, nullptr)) &&
             (region.empty() || got == region.size());
    }
    CloseHandle(file);
    if (!ok)
        return m;
    m.problem = Mp3Problem::None;
    if (pastEnd) {
        m.kind = SoundFileKind::Mp3;
        m.problem = Mp3Problem::TagPastEnd;
        return m;
    }
    m.tagBytes = at;
    ReadRegion(region.data(), DWORD(region.size()), size - at == region.size(), m);
    return m;
}
