// What the tests' sound device captured: the ALSA file device writes a
// 16-bit PCM WAV file, read here with the platform's own RIFF reader (mmio).
// A device that is still open has not yet written the file's sizes; they are
// set from the file's length before it is read, here and nowhere else.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "testrig/unix_path.h"
#include "testrig/wait.h"

struct CapturedPcm {
    DWORD rate = 0;
    WORD channels = 0;
    std::vector<int16_t> samples;  // frame after frame, channel after channel

    size_t Frames() const { return channels ? samples.size() / channels : 0; }
    int16_t At(size_t frame, WORD channel) const { return samples[frame * channels + channel]; }
    bool Silent(size_t frame) const
    {
        for (WORD ch = 0; ch < channels; ++ch)
            if (At(frame, ch) != 0)
                return false;
        return true;
    }
};

// Wine's ALSA driver hands the device 480 frames at a time, 10 ms at 48 kHz
// (WINEDEBUG=+alsa: "ALSA period: 480 frames" as the device opens). Each
// time it finds the device run dry, because DirectSound's mixer thread came
// late on a loaded machine, it writes a period of silence to keep the
// device going, and the sound goes on after it, late but whole. Such a
// dropout is Wine's: a run of exact-zero frames inside a sound that has
// none, seen as 480 to 6240 frames, always whole periods. A test may cut
// those out (CutDropouts); one that meets any other silence inside a sound
// tries again, up to DROPOUT_TRIES times in all: a sound broken up in every
// try is the program's fault.
constexpr size_t DEVICE_PERIOD_FRAMES = 480;
constexpr int DROPOUT_TRIES = 5;

// The capture file TRIM_CAPTURE_WAV names (a Unix path), as Wine sees it.
inline std::string CaptureFilePath()
{
    const char* unixPath = std::getenv("TRIM_CAPTURE_WAV");
    return unixPath ? FromUnix(unixPath) : std::string();
}

// The data chunk runs to the end of the file; RIFF sizes count from byte 8.
inline bool FixCaptureSizes(HMMIO file, LONG length, MMCKINFO* data)
{
    DWORD riffSize = DWORD(length - 8);
    DWORD dataSize = DWORD(length - LONG(data->dwDataOffset));
    if (mmioSeek(file, 4, SEEK_SET) != 4 || mmioWrite(file, reinterpret_cast<HPSTR>(&riffSize), 4) != 4)
        return false;
    LONG at = LONG(data->dwDataOffset) - 4;
    if (mmioSeek(file, at, SEEK_SET) != at || mmioWrite(file, reinterpret_cast<HPSTR>(&dataSize), 4) != 4)
        return false;
    data->cksize = dataSize;
    return mmioSeek(file, LONG(data->dwDataOffset), SEEK_SET) == LONG(data->dwDataOffset);
}

// Reads the capture at `path` (a Windows path). Returns "" or what is wrong
// with it, naming the file.
inline std::string ReadCapturedPcm(const std::string& path, CapturedPcm* pcm)
{
    *pcm = CapturedPcm();
    HMMIO file = mmioOpenA(const_cast<LPSTR>(path.c_str()), nullptr, MMIO_READWRITE | MMIO_DENYNONE);
    if (file == nullptr)
        return path + ": cannot be opened";
    const LONG length = mmioSeek(file, 0, SEEK_END);
    mmioSeek(file, 0, SEEK_SET);

    std::string problem;
    PCMWAVEFORMAT format = {};
    bool haveFormat = false;
    MMCKINFO riff = {};
    if (mmioDescend(file, &riff, nullptr, 0) != MMSYSERR_NOERROR || riff.ckid != FOURCC_RIFF ||
        riff.fccType != mmioFOURCC('W', 'A', 'V', 'E'))
        problem = "is no WAVE file";
    // Chunk by chunk rather than searching inside the form: an unwritten
    // form size makes every search inside it fail.
    MMCKINFO chunk = {};
    while (problem.empty()) {
        if (mmioDescend(file, &chunk, nullptr, 0) != MMSYSERR_NOERROR) {
            problem = "has no data chunk";
        } else if (chunk.ckid == mmioFOURCC('f', 'm', 't', ' ')) {
            haveFormat = chunk.cksize >= sizeof format &&
                         mmioRead(file, reinterpret_cast<HPSTR>(&format), sizeof format) == LONG(sizeof format);
            mmioAscend(file, &chunk, 0);
        } else if (chunk.ckid != mmioFOURCC('d', 'a', 't', 'a')) {
            mmioAscend(file, &chunk, 0);
        } else if (!haveFormat) {
            problem = "has no format before its data";
        } else if (format.wf.wFormatTag != WAVE_FORMAT_PCM || format.wBitsPerSample != 16 ||
                   format.wf.nChannels == 0 || format.wf.nBlockAlign != 2 * format.wf.nChannels) {
            problem = "is not 16-bit PCM (format tag " + std::to_string(format.wf.wFormatTag) + ", " +
                      std::to_string(format.wBitsPerSample) + " bits, " + std::to_string(format.wf.nChannels) +
                      " channels)";
        } else if (length < LONG(chunk.dwDataOffset)) {
            // Read while the device was making the file afresh: its length
            // was taken before the header was written.
            problem = "is shorter than its header";
        } else if (chunk.dwDataOffset + chunk.cksize != DWORD(length) && !FixCaptureSizes(file, length, &chunk)) {
            problem = "has sizes that cannot be set from its length";
        } else {
            pcm->rate = format.wf.nSamplesPerSec;
            pcm->channels = format.wf.nChannels;
            const DWORD frames = chunk.cksize / format.wf.nBlockAlign;
            pcm->samples.resize(size_t(frames) * pcm->channels);
            const LONG bytes = LONG(pcm->samples.size() * 2);
            if (mmioRead(file, reinterpret_cast<HPSTR>(pcm->samples.data()), bytes) != bytes)
                problem = "ends inside its data";
            break;
        }
    }
    mmioClose(file, 0);
    if (!problem.empty()) {
        *pcm = CapturedPcm();
        return path + ": " + problem;
    }
    return "";
}

// The capture lags what GetStatus reports (by about 10 KB of the file, 50 ms
// of sound, measured), and while the device is open the file device goes on
// writing silence, faster than real time. Once the file has grown by far
// more than that lag, everything played before the call is in it: a wait on
// what was written rather than on the clock, which a loaded machine
// stretches. False only if the file stops growing (a stalled mixer); true
// at once without a capture file.
inline bool WaitForCaptureToPass(DWORD limitMs = 30000)
{
    const std::string path = CaptureFilePath();
    if (path.empty())
        return true;
    auto size = [&path]() -> ULONGLONG {
        WIN32_FILE_ATTRIBUTE_DATA file;
        if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file))
            return 0;
        return (ULONGLONG(file.nFileSizeHigh) << 32) | file.nFileSizeLow;
    };
    const ULONGLONG from = size();
    return WaitFor([&] { return size() >= from + 64 * 1024; }, limitMs, 5);
}

// Cuts out of the capture each run of silent frames between sounding ones
// that lasts a whole number of device periods: what is left is what was
// played, in order, as a device that never ran dry would have captured it.
// Only for a capture of one sound that holds no such silence of its own.
// Returns how many frames it cut.
inline size_t CutDropouts(CapturedPcm* pcm)
{
    const size_t frames = pcm->Frames();
    std::vector<int16_t> kept;
    kept.reserve(pcm->samples.size());
    size_t f = 0;
    while (f < frames) {
        size_t end = f;
        while (end < frames && pcm->Silent(end))
            ++end;
        const size_t silent = end - f;
        const bool inside = f > 0 && end < frames;
        if (!(inside && silent % DEVICE_PERIOD_FRAMES == 0))
            kept.insert(kept.end(), pcm->samples.begin() + f * pcm->channels, pcm->samples.begin() + end * pcm->channels);
        f = end;
        while (f < frames && !pcm->Silent(f))
            ++f;
        kept.insert(kept.end(), pcm->samples.begin() + end * pcm->channels, pcm->samples.begin() + f * pcm->channels);
    }
    pcm->samples.swap(kept);
    return frames - pcm->Frames();
}
