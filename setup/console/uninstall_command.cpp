// The uninstall command: its help and its command line; the work is
// Uninstall (setup/work/uninstall.h), what it prints render_panels.cpp's.
// Also the choice of the simulator folder that it and remove --all share,
// and the line that names the run's folder.
#include "setup/console/commands.h"
#include "setup/console/console_text.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/words/message_text.h"
#include "setup/words/words.h"
#include "setup/work/paths.h"
#include "setup/work/sim_folder.h"
#include "setup/work/uninstall.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

} // namespace

void SayRunFolder()
{
    static bool said = false;
    const std::string line = RunFolderWords(RunFolderChosen());
    if (!said && !line.empty())
        ConsoleWrite(stdout, line + "\n");
    said = true;
}

bool SimulatorFolderNamed(const std::vector<std::string>& names, std::string* folder)
{
    if (names.empty()) {
        *folder = RunSimulatorFolder();
        SayRunFolder();
    } else {
        *folder = names[0];
    }
    if (!folder->empty() && !IsFolder(*folder)) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::NoSuchFolder, *folder));
        return false;
    }
    if (!IsSimulatorFolder(*folder)) {
        ConsoleWrite(stderr, folder->empty() ? FormatMessageText(MessageId::NoAircraftFolderThisFolder)
                                            : FormatMessageText(MessageId::NoAircraftFolderIsThis, *folder));
        return false;
    }
    return true;
}

int UninstallCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.help) {
        ConsoleWrite(stdout, FormatMessageText(MessageId::UninstallHelp));
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("uninstall", line.unknown);
    if (line.names.size() > 1)
        return SplitName("uninstall", "SIMFOLDER", line.names);
    std::string folder;
    if (!SimulatorFolderNamed(line.names, &folder))
        return 1;
    return PrintGaugeRemoval(Uninstall(folder));
}
