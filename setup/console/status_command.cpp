// The status command: its help and its command line; the work is Status
// (setup/work/status.h), its words status_words.h's.
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/words/file_words.h"
#include "setup/words/message_text.h"
#include "setup/words/status_words.h"
#include "setup/work/folder_list.h"
#include "setup/work/sim_folder.h"
#include "setup/work/status.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>
#include <vector>

// Settles on one simulator folder, refuses one that is not there, then has Status examine it and
// prints the gauge, sound and item findings as one list. The exit code is 2 for a bad command
// line, 1 for a refused folder or a report not in place, and 0 otherwise.
int StatusCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.help) {
        ConsoleWrite(stdout, FormatMessageText(MessageId::StatusHelp, CUE_PATH));
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("status", line.unknown);
    if (line.names.size() > 1)
        return SplitName("status", "SIMFOLDER", line.names);
    Findings said;
    std::string folder;
    if (line.names.empty()) {
        folder = RunSimulatorFolder();
        SayRunFolder();
    } else {
        folder = line.names[0];
    }
    std::string unspelled;
    // Must come before the plain missing-folder test, which would catch the same folder with a
    // less exact message. An empty folder skips both tests and goes to Status as it is.
    if (!folder.empty() && !IsFolder(folder) && NameCannotBeSpelled(folder, &unspelled)) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::FileLine, unspelled, UnspellableNameWords()));
        return 1;
    }
    if (!folder.empty() && !IsFolder(folder)) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::NoSuchFolder, folder));
        return 1;
    }
    const StatusReport status = Status(folder);
    // This assignment replaces the whole list, so it has to precede the appends below.
    said = GaugeStatusWords(status.gauge);
    const Findings sound = SoundStatusWords(status.sound);
    said.list.insert(said.list.end(), sound.list.begin(), sound.list.end());
    for (const StatusItem& item : status.items)
        said.list.push_back(StatusItemWords(item, folder, Face::Console));
    PrintFindings(said, Streams::AllOnStdout);
    return status.InPlace() ? 0 : 1;
}
