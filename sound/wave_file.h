// Wave file reader: RIFF WAVE files through the multimedia buffered file I/O.
#pragma once

#include <windows.h>
#include <mmsystem.h>

constexpr DWORD WAVE_ERR_NO_MEMORY = 0xE000;
constexpr DWORD WAVE_ERR_CANNOT_OPEN = 0xE100;
constexpr DWORD WAVE_ERR_NOT_WAVE = 0xE101;
constexpr DWORD WAVE_ERR_CANNOT_READ = 0xE102;
constexpr DWORD WAVE_ERR_CORRUPT = 0xE103;

// FOURCC_RIFF (0x46464952) comes with the platform.
constexpr FOURCC FOURCC_WAVE = 0x45564157;  // "WAVE"
constexpr FOURCC FOURCC_FMT = 0x20746D66;   // "fmt "
constexpr FOURCC FOURCC_DATA = 0x61746164;  // "data"

// The open-file state, held by the sound cue between the calls of one load.
struct WaveFile {
    HMMIO file;
    WAVEFORMATEX* format;  // GlobalAlloc'ed: 18 bytes + cbSize extra bytes
    MMCKINFO riffChunk;
    MMCKINFO dataChunk;    // cksize counts the data bytes not yet handed out
};

// On success the file stands just past the format chunk and *format holds
// the format record; on failure nothing stays open or allocated.
DWORD OpenWaveFile(const char* path, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riffChunk);
// Positions the file at the first data byte; dataChunk->cksize is the length.
DWORD SeekWaveData(HMMIO* file, MMCKINFO* dataChunk, MMCKINFO* riffChunk);
// Copies up to count data bytes; *bytesRead is 0 whenever the result is not 0.
DWORD ReadWaveData(HMMIO file, DWORD count, BYTE* destination, MMCKINFO* dataChunk, DWORD* bytesRead);
// Safe in any state; always 0.
DWORD CloseWaveFile(HMMIO* file, WAVEFORMATEX** format);

// Searches forward from the current position, which must be the start of a
// chunk inside parent, for the chunk whose ckid is preset in chunk; on
// success the file stands at that chunk's first data byte.
MMRESULT WaveFileFindChunk(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent);
