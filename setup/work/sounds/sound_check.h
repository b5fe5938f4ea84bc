// check-sound's work: what the gauge does with one sound file, step by step
// as its sound cue loads it, through the module's own wave reader: the
// file's fate, the reason for it with the numbers that say it, the buffer
// the gauge asks DirectSound for, how much of it is sound, and what is said
// after the verdict (its level, a late start) as values. The words both
// faces share are made from those values by setup/words/sound_words.h
// (SoundVerdictWords, SoundNoteWords); each face puts them in its lines and adds its advice.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_level.h"
#include "setup/work/sounds/sound_samples.h"

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

// How far the gauge gets with a file: each SoundReason belongs to one.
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

// What is said of a sound after its verdict, once the check measured it.
enum class SoundNoteKind {
    Peak,       // its level, neither clipped nor very quiet
    Clipped,    // runs of samples at full scale
    VeryQuiet,  // lost under the simulator's own sound
    LateStart,  // silence before it starts, which the gauge plays too
};
struct SoundNote {
    SoundNoteKind kind;
    FindingKind finding;  // Done for Peak, a Warning for the rest
    Advice advice;
};

// The gauge's verdict on a file, beside what the file holds (samples, read
// once while the file was open: a plan at any volume is shaped from them).
struct SoundCheck {
    std::string file;  // as the check was given it
    // What the file holds: its kind, format record, data announced and held,
    // an .mp3's facts, the codec's answer and the decoded frames (refusal
    // Unread when the wave reader refused it).
    SoundSamples samples;
    SoundReason reason = SoundReason::CannotOpen;
    Advice advice = Advice::None;
    bool audible = false;      // plays on Windows, and holds a sample that is not silence
    DWORD error = 0;           // the reader's code, for OpenError and DataUnreadable
    DWORD bufferBytes = 0;     // the request, once the gauge gets as far
    DWORD soundBytes = 0;      // data bytes at the start of the buffer; silence follows
    std::vector<BYTE> data;    // the sound bytes in the buffer
    SoundCodecNeed codec = SoundCodecNeed::None;
    // The level and start of the part the gauge plays: for a file it plays,
    // the buffer's sound bytes; for one it does not that make-sound converts,
    // the first 0.7 s of the decoded sound as it is (measuredConverted).
    bool measured = false;
    bool measuredConverted = false;
    DWORD measuredRate = 0;
    SoundLevel level = {};
    SoundStart start = {};
    std::vector<SoundNote> notes;  // in the order check-sound says them
    const WAVEFORMATEX* Format() const { return samples.Format(); }
    // The file's fate, which its reason says.
    SoundFate Fate() const;
};

// check-sound in one call: what the gauge does with the file at path (given
// to the file layer as the gauge hands it its own), what is said after the
// verdict, and the samples every plan of it is shaped from. The file is
// opened once (an .mp3 twice: the wave reader refuses it first) and a
// compressed sound decoded once.
SoundCheck CheckSound(const std::string& path);
// The notes of a check with the sound at level: check.notes are those at
// check.level; a plan at a volume has its own, at the level it puts out.
std::vector<SoundNote> SoundNotes(const SoundCheck& check, const SoundLevel& level);

