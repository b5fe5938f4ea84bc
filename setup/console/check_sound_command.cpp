// The check-sound command: its help, its command line, and the verdict it
// prints; the check is SoundCheckFile (setup/work/sounds/sound_check.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/sounds/sound_check.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>

namespace {

// Answers help, unknown options and surplus file names before any file is checked, then turns the
// result of SoundCheckFile into printed findings and an exit status. CheckSoundVerdict returns the
// same verdict finding as a line for other callers, so both routes take their wording from
// SoundCheckFinding.
void PrintHelp()
{
    // The text is a printf format: its one %s and two %lu take the arguments at the end in that
    // order, and a literal percent sign would have to be doubled.
    ConsolePrintf(stdout, "usage: VELK_Trim_Sound_Setup check-sound [FILE]\n"
           "\n"
           "Says what the gauge will do with a sound file: how much of it plays, or\n"
           "why it stays silent. FILE defaults to %s of the\n"
           "current folder (run it in the simulator's folder), found as the gauge\n"
           "finds it. The gauge plays plain PCM (format tag 1) of 8 or 16 bits,\n"
           "mono or stereo, at %lu to %lu Hz, and only its first 0.7 s;\n"
           "make-sound turns other files into such a one: other WAV files,\n"
           "compressed ones (ADPCM, A-law, mu-law, GSM, MP3 in a WAV) that this\n"
           "PC's codecs decode, and MP3 files.\n"
           "\n"
           "Then it says how loud the part the gauge plays is (its peak in dBFS:\n"
           "0 is full scale; clipped or very quiet said so) and any silence before\n"
           "the sound starts, which the gauge plays too, so that it comes late.\n"
           "\n"
           "Exit status: 0 the gauge plays audible sound from this file on Windows,\n"
           "1 it does not, 2 a bad command line.\n",
           CUE_PATH, static_cast<unsigned long>(CUE_MIN_RATE), static_cast<unsigned long>(CUE_MAX_RATE));
}

}  // namespace

// Flag and line come from a single check of the file, so they cannot describe different states of
// it.
SoundVerdict CheckSoundVerdict(const std::string& path)
{
    const SoundCheck check = SoundCheckFile(path);
    return {check.audible, ConsoleLine(SoundCheckFinding(path, check))};
}

int CheckSoundCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    // Help wins over everything else on the line, even an unknown option, and exits with 0.
    if (line.help) {
        PrintHelp();
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("check-sound", line.unknown);
    if (line.names.size() > 1) {
        ConsolePrintf(stderr, "check-sound: one file at a time (try check-sound --help)\n");
        return 2;
    }
    const std::string path = line.names.empty() ? std::string(CUE_PATH) : line.names[0];
    const SoundCheck check = SoundCheckFile(path);
    Findings said;
    // The verdict enters the list first, before SaySoundLevel receives it.
    said.list.push_back(SoundCheckFinding(path, check));
    SaySoundLevel(path, check, said);
    PrintFindings(said, Streams::AllOnStdout);
    // The status follows audibility alone; what SaySoundLevel reports does not change it.
    return check.audible ? 0 : 1;
}
