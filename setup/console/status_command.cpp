// The status command: its help, its command line, and what it prints; the
// work is Status (setup/work/work.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/folder_list.h"
#include "setup/work/sim_folder.h"
#include "setup/work/work.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char STATUS_HELP[] =
    "VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
    "\n"
    "Checks what decides whether you hear the trim sound, in the simulator\n"
    "folder SIMFOLDER (default: this folder):\n"
    "  - Gauges\\VELK_Trim_Sound.gau is there, and is this gauge;\n"
    "  - %s is there, and what the gauge does with it;\n"
    "  - copies of either where the simulator does not look for them;\n"
    "  - each aircraft panel.cfg under Aircraft\\ that has the gauge, and where.\n"
    "\n"
    "Exit status: 0 all in place, 1 a problem found, 2 a bad command line.\n";

} // namespace

int StatusCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.help) {
        ConsolePrintf(stdout, STATUS_HELP, CUE_PATH);
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("status", line.unknown);
    if (line.names.size() > 1)
        return SplitName("status", "SIMFOLDER", line.names);
    Findings said;
    std::string folder;
    if (line.names.empty()) {
        folder = ConsoleSimulatorFolder();
        if (!folder.empty())
            said.Done("", UsingFolderLine(folder));
    } else {
        folder = line.names[0];
    }
    std::string unspelled;
    if (!folder.empty() && !IsFolder(folder) && NameCannotBeSpelled(folder, &unspelled)) {
        ConsolePrintf(stderr, "%s: %s\n", unspelled.c_str(), UNSPELLABLE_NAME_WORDS);
        return 1;
    }
    if (!folder.empty() && !IsFolder(folder)) {
        ConsolePrintf(stderr, "%s: no such folder\n", folder.c_str());
        return 1;
    }
    const int code = Status(folder, said);
    PrintFindings(said, Streams::AllOnStdout);
    return code;
}
