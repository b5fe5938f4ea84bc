// The check-sound command: its help, its command line, and the lines it
// prints; the check is CheckSound (setup/work/sounds/sound_check.h), and
// CheckSoundFindings lists its verdict and notes in sound_words.h's words.
#include "setup/words/sound_words.h"
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/words/message_text.h"
#include "setup/work/paths.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_check.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>

namespace {

void PrintHelp()
{
    ConsoleWrite(stdout, FormatMessageText(MessageId::CheckSoundHelp, CUE_PATH, std::to_string(static_cast<unsigned long>(CUE_MIN_RATE)), std::to_string(static_cast<unsigned long>(CUE_MAX_RATE))));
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
        ConsoleWrite(stderr, FormatMessageText(MessageId::CheckSoundOneFile));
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
