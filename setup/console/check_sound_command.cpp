// The check-sound command: its help, its command line, and the lines it
// prints; the check is CheckSound (setup/work/sounds/sound_check.h), and
// CheckSoundFindings is the one place the console words it.
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_check.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>

namespace {

void PrintHelp()
{
    ConsolePrintf(stdout, "usage: VELK_Trim_Sound_Setup check-sound [FILE]\n"
           "\n"
           "Says what the gauge will do with a sound file: how much of it plays, or\n"
           "why it stays silent. FILE defaults to %s of the\n"
           "simulator folder (the current one, else the program's own). The gauge\n"
           "plays plain PCM (format tag 1) of 8 or 16 bits, mono or stereo, at\n"
           "%lu to %lu Hz, and only its first 0.7 s;\n"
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

Findings CheckSoundFindings(const SoundCheck& check)
{
    Findings said;
    said.list.push_back(SoundCheckFinding(check));
    for (const SoundNote& note : check.notes)
        said.Add(note.finding, check.file, 0, SoundNoteWords(check, note, NoteForm::AfterFile), note.advice);
    return said;
}

SoundVerdict CheckSoundVerdict(const std::string& path)
{
    const SoundCheck check = CheckSound(path);
    return {check.audible, ConsoleLine(SoundCheckFinding(check))};
}

int CheckSoundCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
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
    // The gauge's sound of the run's simulator folder, or the pilot's file
    // as a command prompt takes it: against the current folder, never
    // looked for in the program's own folder (as the wave reader would).
    if (line.names.empty())
        SayRunFolder();
    const std::string file = line.names.empty() ? JoinPath(RunSimulatorFolder(), CUE_PATH) : line.names[0];
    SoundCheck check = CheckSound(FullPath(file));
    check.file = file;
    PrintFindings(CheckSoundFindings(check), Streams::AllOnStdout);
    return check.audible ? 0 : 1;
}
