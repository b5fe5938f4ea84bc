// make-sound's conversion into memory, as data: the file's bytes and what
// they are made of, or why no sound the gauge plays can be made from it.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sound_check.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

enum class ConvertRefusal {
    None,
    Unread,              // the wave reader refuses it: see unread
    FormatDoesNotAddUp,  // block align against channels and bits
    CannotConvert,       // samples other than PCM of 8 to 32 bits or float of 32 or 64
    RateOutOfRange,      // outside the rates the gauge plays
    NoDataChunk,
    NoSamples,
    SamplesUnreadable,
    AllSilence,          // the part the gauge would play is silence
};

struct SoundConversion {
    ConvertRefusal refusal = ConvertRefusal::Unread;
    SoundCheck unread;          // Unread: the reader's refusal
    std::vector<BYTE> format;   // IN's format record, once read
    DWORD announcedBytes = 0;   // data bytes the data chunk announces, once found
    DWORD heldBytes = 0;        // of them, the bytes the file holds
    DWORD inFrames = 0;         // the frames IN holds
    WORD channels = 0;          // what goes out: 16-bit PCM of this many channels
    DWORD rate = 0;             // at IN's rate
    DWORD outFrames = 0;        // at most 0.7 s of them
    std::string wav;            // the whole file
    bool Made() const { return refusal == ConvertRefusal::None; }
    bool Cut() const { return inFrames > outFrames; }
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

SoundConversion ConvertSound(const std::string& in);
// "0.38 s of 16-bit mono 22050 Hz PCM from 1-channel 24-bit PCM (format tag 1)".
std::string ConversionWords(const SoundConversion& conversion);
// Why it was refused, as make-sound says it of IN.
Finding ConvertRefusalFinding(const std::string& in, const SoundConversion& conversion);
// make-sound's findings of IN: a data chunk that announces more than the
// file holds, and a refusal.
void SayConversion(const std::string& in, const SoundConversion& conversion, Findings& said);
