// VELK_Trim_Sound_Setup.exe: the program's help and the dispatch of its
// command line to one command.
#include "setup/console/console_text.h"
#include "setup/words/message_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/work/paths.h"
#include "setup/work/language.h"
#include "setup/words/words.h"
#include "setup/window/window.h"
#include "process_end/process_end.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
};

const Command COMMANDS[] = {
    {"add", AddCommand},
    {"remove", RemoveCommand},
    {"status", StatusCommand},
    {"uninstall", UninstallCommand},
    {"check-sound", CheckSoundCommand},
    {"make-sound", MakeSoundCommand},
};

// Runs the command; what its work throws is said here, so that no command
// ever ends the program with the runtime's own words.
int RunCommand(const Command& command, int argc, char** argv)
{
    try {
        return command.run(argc, argv);
    } catch (const std::bad_alloc&) {
        // The file the command was given, for the words; the sound in place
        // for a check-sound without one.
        const CommandLine line =
            ReadCommandLine(argc, argv, {{"--volume", true}, {"--keep-start", false}, {"--window", true}, {"--at", true}});
        const std::string file = line.names.empty() ? FormatMessageText(MessageId::CommandOutOfMemoryFile) : line.names[0];
        ConsoleWrite(stderr, FormatMessageText(MessageId::CommandOutOfMemory, command.name, file));
    } catch (const std::exception& e) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::CommandStopped, command.name, e.what()));
    }
    return 1;
}

// What was wrong with a start from Explorer that is no command: a file
// missing, not a sound, or several files (a drop of more than one on the icon).
std::string StartProblem(int argc, char** argv)
{
    if (argc > 2)
        return StartSeveralFilesWords(argc - 1);
    const std::string given = argv[1];
    const bool path = given.find_first_of("\\/.") != std::string::npos;
    if (path && !IsFile(given) && !IsFolder(given))
        return StartNoSuchFileWords(given);
    if (IsFile(given))
        return StartNotASoundWords(given);
    return StartNotACommandWords(given);
}

} // namespace

int main(int argc, char** argv)
{
    // Under Wine a process that ends while one of its threads is still
    // starting dies of a segmentation fault, its exit code lost.
    atexit([] { SettleThreadsBeforeTheEnd("VELK_Trim_Sound_Setup"); });
    // The language first, so that every word after it, a refusal of the
    // command line too, is in it.
    Language language = LanguageOfLangId(GetUserDefaultUILanguage());
    std::string code;
    const bool languageTaken = TakeLanguageOption(&argc, argv, &language, &code);
    SetProgramLanguage(language);
    if (!languageTaken) {
        const std::string problem = code.empty()
                                        ? FormatMessageText(MessageId::LanguageNeedsCode)
                                        : FormatMessageText(MessageId::LanguageUnknown, code);
        for (const Command& command : COMMANDS)
            if (argc > 1 && std::strcmp(argv[1], command.name) == 0)
                return BadCommandLine(command.name, problem);
        ConsolePrintf(stderr, "VELK_Trim_Sound_Setup: %s\n", problem.c_str());
        return 2;
    }
    // No command: a double-click, or a user who wants the window. One sound
    // file alone: a file dropped on the program's icon.
    if (argc < 2)
        return RunSetupWindow("");
    if (IsDroppedSound(argc, argv))
        return RunSetupWindow(argv[1]);
    const char* name = argv[1];
    if (std::strcmp(name, "--help") == 0 || std::strcmp(name, "-h") == 0 || std::strcmp(name, "/?") == 0 ||
        std::strcmp(name, "help") == 0) {
        ConsoleWrite(stdout, FormatMessageText(MessageId::Help));
        return 0;
    }
    for (const Command& command : COMMANDS) {
        if (std::strcmp(name, command.name) == 0)
            return RunCommand(command, argc - 1, argv + 1);
    }
    // A simulator folder alone: the window on it (Run as administrator starts it so).
    if (IsSimulatorFolderArgument(argc, argv))
        return RunSetupWindow("", argv[1]);
    // Started from Explorer, no console stays to read: the window says it.
    if (StartedFromExplorer())
        return RunSetupWindow("", "", StartProblem(argc, argv));
    ConsoleWrite(stderr, FormatMessageText(MessageId::NoSuchCommand, name));
    return 2;
}
