// The samples of a sound file, read and decoded once: PCM and float read
// here (sound_pcm.cpp decodes them), the rest through the PC's codecs, as
// the format's judgement says.
// The chunks are found by the module's own wave reader, so that the samples
// are the ones the gauge would read.
#include "setup/work/sounds/sound_samples.h"

#include "setup/work/sounds/format_fate.h"
#include "setup/work/sounds/sound_pcm.h"
#include "sound/cue_format.h"

#include <vector>

namespace {

// The same from a codec's 16-bit PCM.
std::vector<double> FromPcm16(const std::vector<BYTE>& pcm)
{
    std::vector<double> out(pcm.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(pcm[2 * i] | pcm[2 * i + 1] << 8) / 32768.0;
    return out;
}

// The data bytes the file holds from where w stands, at most what its data
// chunk announces; c learns both.
void HeldBytes(WaveFile& w, SoundSamples& c)
{
    const DWORD offset = w.dataChunk.dwDataOffset;
    c.announcedBytes = w.dataChunk.cksize;
    const LONG here = mmioSeek(w.file, 0, SEEK_CUR);
    const LONG end = mmioSeek(w.file, 0, SEEK_END);
    mmioSeek(w.file, here, SEEK_SET);
    c.heldBytes = end > LONG(offset) ? DWORD(end) - offset : 0;
    if (c.heldBytes > c.announcedBytes)
        c.heldBytes = c.announcedBytes;
}

// Reads the first bytes of the data chunk w stands at into data: at most
// `most`, in whole blocks. Why they cannot be used, or None.
ConvertRefusal ReadData(WaveFile& w, DWORD most, std::vector<BYTE>& data)
{
    data.resize(most);
    DWORD got = 0;
    if (most == 0)
        return ConvertRefusal::NoSamples;
    if (ReadWaveData(w.file, most, data.data(), &w.dataChunk, &got) != 0 || got != most)
        return ConvertRefusal::SamplesUnreadable;
    return ConvertRefusal::None;
}

// Reads the samples make-sound decodes itself: up to SOUND_CODEC_SECONDS
// of them, enough for 0.7 s after a long silence is cut.
ConvertRefusal ReadPcm(WaveFile& w, std::vector<BYTE>& data, SoundSamples& c)
{
    const WAVEFORMATEX* f = w.format;
    HeldBytes(w, c);
    DWORD frames = c.heldBytes / f->nBlockAlign;
    c.inFrames = frames;
    const DWORD most = f->nSamplesPerSec * SOUND_CODEC_SECONDS;
    if (frames > most)
        frames = most;
    return ReadData(w, frames * f->nBlockAlign, data);
}

// The refusal a codec's answer comes to; None when something decoded.
ConvertRefusal CodecRefusal(CodecResult result)
{
    switch (result) {
    case CodecResult::Decoded:
    case CodecResult::DecodedPart: return ConvertRefusal::None;
    case CodecResult::NoCodec: return ConvertRefusal::NoCodec;
    case CodecResult::FormatRefused: return ConvertRefusal::CodecRefused;
    case CodecResult::Damaged: break;
    }
    return ConvertRefusal::Damaged;
}

// Decodes the source bytes through the PC's codec into x; c learns what
// the codec said, and the frames it gave. fullSource: the bytes given are
// all the file holds.
ConvertRefusal Decode(const void* record, DWORD recordBytes, const std::vector<BYTE>& source, bool fullSource,
                      SoundSamples& c, std::vector<double>& x)
{
    c.decoded = SoundCodecDecode(record, recordBytes, source.data(), DWORD(source.size()));
    const ConvertRefusal refusal = CodecRefusal(c.decoded.result);
    if (refusal != ConvertRefusal::None)
        return refusal;
    const WAVEFORMATEX& p = c.decoded.pcmFormat;
    if (!CueRateTaken(p.nSamplesPerSec))
        return ConvertRefusal::RateOutOfRange;
    c.channels = p.nChannels;
    c.rate = p.nSamplesPerSec;
    c.inFrames = DWORD(c.decoded.pcm.size() / p.nBlockAlign);
    const bool toBound = c.inFrames >= c.rate * SOUND_CODEC_SECONDS;
    // Damage is judged by the codec's decoding of the blocks (SoundCodecDecode),
    // not by a header's byte rate, which nothing checks.
    c.decodedPart = !toBound && c.decoded.result == CodecResult::DecodedPart;
    // The codec stops at SOUND_CODEC_SECONDS: whatever lies past it is there
    // but not counted.
    c.inFramesKnown = c.decodedPart || (fullSource && !toBound);
    x = FromPcm16(c.decoded.pcm);
    c.decoded.pcm.clear();
    c.decoded.pcm.shrink_to_fit();
    return ConvertRefusal::None;
}

}  // namespace

Advice SoundRefusalAdvice(ConvertRefusal refusal)
{
    switch (refusal) {
    case ConvertRefusal::CannotConvert:
    case ConvertRefusal::NoCodec:
    case ConvertRefusal::CodecRefused:
    case ConvertRefusal::OtherKind: return Advice::ExportPcmToConvert;
    case ConvertRefusal::RateOutOfRange: return Advice::Resample;
    default: return Advice::None;
    }
}

SoundSamples ReadWaveSamples(WaveFile& w)
{
    SoundSamples c;
    const WAVEFORMATEX* f = w.format;
    const auto* record = reinterpret_cast<const BYTE*>(f);
    c.format.assign(record, record + sizeof(WAVEFORMATEX) + f->cbSize);
    std::vector<BYTE> data;
    const FormatFate fate = JudgeFormat(c.format.data());
    const bool compressed = fate.reader == SampleReader::Codec;
    c.source = compressed ? SoundSource::Codec : SoundSource::Pcm;
    c.refusal = fate.convert;
    if (c.refusal == ConvertRefusal::None && SeekWaveData(&w.file, &w.dataChunk, &w.riffChunk) != 0)
        c.refusal = ConvertRefusal::NoDataChunk;
    if (c.refusal == ConvertRefusal::None && compressed) {
        HeldBytes(w, c);
        const DWORD most = SoundCodecSourceBytes(f);
        c.refusal = ReadData(w, c.heldBytes < most ? c.heldBytes : most, data);
        if (c.refusal == ConvertRefusal::None)
            c.refusal = Decode(c.format.data(), DWORD(c.format.size()), data, c.heldBytes <= most, c, c.frames);
    } else if (c.refusal == ConvertRefusal::None) {
        c.refusal = ReadPcm(w, data, c);
        if (c.refusal == ConvertRefusal::None) {
            c.channels = SoundPcmOutChannels(c.format.data());
            c.rate = f->nSamplesPerSec;
            c.frames = SoundPcmFrames(c.format.data(), data.data(), data.size());
        }
    }
    return c;
}

SoundSamples DecodeMp3Samples(Mp3File m)
{
    SoundSamples c;
    c.kind = m.kind;
    std::vector<BYTE> audio;
    audio.swap(m.audio);
    c.mp3 = m;
    if (m.kind != SoundFileKind::Mp3) {
        if (m.kind != SoundFileKind::Unknown && m.kind != SoundFileKind::Wave)
            c.refusal = ConvertRefusal::OtherKind;
        return c;
    }
    c.source = SoundSource::Mp3;
    if (m.problem != Mp3Problem::None) {
        c.refusal = m.problem == Mp3Problem::TagPastEnd ? ConvertRefusal::Mp3TagPastEnd : ConvertRefusal::Mp3NoFrame;
        return c;
    }
    const auto* record = reinterpret_cast<const BYTE*>(&m.format);
    c.format.assign(record, record + sizeof m.format);
    c.announcedBytes = c.heldBytes = DWORD(audio.size());
    c.refusal = Decode(&m.format, sizeof m.format, audio, audio.size() < MP3_READ_BYTES, c, c.frames);
    return c;
}
