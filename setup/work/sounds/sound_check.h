// What the gauge does with one sound file, step by step as its sound cue
// loads it, through the module's own wave reader: the file's fate, the
// reason for it with the numbers that say it, the buffer the gauge asks
// DirectSound for, and how much of it is sound. Data, from which the words
// are made (SoundVerdictWords) and each face adds its own advice.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_level.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

enum class SoundFate {
    CannotOpen,  // the file layer cannot open it
    NoBuffer,    // the gauge asks for no buffer: nothing plays
    Refused,     // Windows' DirectSound refuses the buffer the gauge asks for
    Plays,       // a buffer is made, filled and played
};

enum class SoundReason {
    // The file layer cannot open it (CannotOpen).
    NoSuchFile,
    CannotOpen,
    // The wave reader refuses it (NoBuffer): see error for OpenError.
    NotRiffWave,
    Mp3File,    // an .mp3 file: the gauge reads WAV files only
    OtherKind,  // Ogg, FLAC, AAC, M4A, WMA (kind says which)
    NoFormatChunk,
    FormatDamaged,
    EndsInFormat,
    NoMemory,
    OpenError,
    // The cue's checks ask for no buffer (NoBuffer).
    NotPlainPcm,
    RateOutOfRange,
    SamplesTooWide,
    NoDataChunk,
    // DirectSound refuses the request (Refused).
    BadChannelsOrBits,
    BadBlockAlign,
    BadByteRate,
    BadBufferSize,
    WindowsSampleSize,  // Windows' refuses, Wine's plays it
    WindowsChannels,    // Windows' and Wine 10's refuse, Wine 8's plays it
    // A buffer of silence (Plays, not audible): see error for DataUnreadable.
    DataCut,  // the data chunk announces more than the file holds
    DataUnreadable,
    DataEmpty,
    AllSilence,
    // Sound (Plays, audible).
    Sound,
};

// What a file's samples need before anyone but the gauge can read them.
enum class SoundCodecNeed {
    None,      // PCM or float, read by make-sound itself (or no samples reached)
    Decodes,   // compressed (a WAV's tag, or an .mp3): the PC's codec decodes it
    NoCodec,   // compressed, and this PC has no codec for it
    Refused,   // compressed, and the PC's codec refuses its format record
    Damaged,   // compressed, the codec takes the format, and nothing decodes
};

struct SoundCheck {
    SoundFate fate = SoundFate::CannotOpen;
    SoundReason reason = SoundReason::CannotOpen;
    Advice advice = Advice::None;
    bool audible = false;      // plays on Windows, and holds a sample that is not silence
    std::vector<BYTE> format;  // the format record as the file holds it, once read
    DWORD error = 0;           // the reader's code, for OpenError and DataUnreadable
    DWORD bufferBytes = 0;     // the request, once the gauge gets as far
    DWORD soundBytes = 0;      // data bytes at the start of the buffer; silence follows
    DWORD heldBytes = 0;       // data bytes the file holds, once the buffer is filled
    DWORD announcedBytes = 0;  // data bytes the data chunk announces
    std::vector<BYTE> data;    // the sound bytes

    SoundFileKind kind = SoundFileKind::Wave;  // the file by its first bytes
    SoundCodecNeed codec = SoundCodecNeed::None;
    Mp3File mp3 = {};             // an .mp3 file's facts (its audio emptied)
    std::string codecFormatName;  // Windows' name for a compressed format, when a codec answered
    // The level and start of the part the gauge plays: for a file it plays,
    // the buffer's sound bytes; for one it does not that make-sound converts,
    // the first 0.7 s of the decoded sound as it is (measuredConverted).
    bool measured = false;
    bool measuredConverted = false;
    DWORD measuredRate = 0;
    SoundLevel level = {};
    SoundStart start = {};
    const WAVEFORMATEX* Format() const { return reinterpret_cast<const WAVEFORMATEX*>(format.data()); }
};

// path goes to the file layer as the gauge hands it its own.
SoundCheck SoundCheckFile(const std::string& path);
// The check of a file the wave reader refused with code.
SoundCheck SoundOpenRefusal(const std::string& path, DWORD code);

// What check-sound says after "FILE: ", without its advice: "plays 0.38 s
// of 16-bit mono 22050 Hz PCM, then 0.32 s of silence".
std::string SoundVerdictWords(const SoundCheck& check);
// Why the wave reader refused the file, as make-sound says it: "no format
// chunk" (the verdict without its "silent: ").
std::string SoundUnreadWords(const SoundCheck& check);
// "a sample rate of 50 Hz; the gauge plays 100 to 200000 Hz only".
std::string SoundRateWords(DWORD rate);
// The check as a finding about path: done when audible, else a problem,
// with its advice as a value.
Finding SoundCheckFinding(const std::string& path, const SoundCheck& check);
// check-sound's findings after the verdict, when the check measured the
// sound: its level ("peaks at -6.0 dBFS"; clipped or very quiet, a warning
// with Advice::ChangeVolume) and a late start ("starts after 0.20 s of
// silence: the gauge plays it that late", a warning with Advice::CutStart).
// At a volume a face names ("at 60 %"), the peak said is the level of the
// sound at that volume, as a plan's conversion measured it.
struct SoundLevelAtVolume {
    SoundLevel level;
    std::string volume;
};
void SaySoundLevel(const std::string& path, const SoundCheck& check, Findings& said,
                   const SoundLevelAtVolume* atVolume = nullptr);
