// The status command: its help, its command line, and its words for each
// item of what it found; the work is Status (setup/work/status.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/words/message_text.h"
#include "setup/words/panel_words.h"
#include "setup/work/folder_list.h"
#include "setup/work/sim_folder.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/status.h"
#include "setup/words/words.h"

#include "sound/cue_rules.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The item as the console says it, as a finding of its kind.
Finding StatusFinding(const StatusItem& item, const std::string& folder)
{
    Finding said{item.severity, item.file, 0, ""};
    switch (item.kind) {
    case StatusKind::Gauge:
    case StatusKind::Sound: return item.finding;
    case StatusKind::CopyOfGauge: said.text = FormatMessageText(MessageId::CopyOfGauge, GAUGE_PATH); break;
    case StatusKind::CopyOfSound:
        said.text = FormatMessageText(MessageId::CopyOfSound, CUE_PATH);
        break;
    case StatusKind::NoAircraftFolder:
        said.text = folder.empty() ? FormatMessageText(MessageId::NoAircraftFolderHere) : FormatMessageText(MessageId::NoAircraftFolderThere, folder);
        break;
    case StatusKind::HasGauge:
        said.line = item.line;
        said.text = FormatMessageText(MessageId::HasGauge, WindowWords(item.section, item.sectionTitle), item.gaugeLine);
        break;
    case StatusKind::StartsClosed:
        said.text = StartsClosedWords(item.section, item.sectionTitle, item.mainWindow, item.mainWindowTitle, Face::Console);
        break;
    case StatusKind::SkipsNumber:
        said.text = FormatMessageText(MessageId::SkipsNumber, WindowWords(item.section, item.sectionTitle));
        break;
    case StatusKind::Shares:
        said.text = FormatMessageText(MessageId::SharesPanelWithGauge, item.target, item.alias, WindowWords(item.section, item.sectionTitle));
        break;
    case StatusKind::AliasTrouble: {
        Finding trouble = AliasTroubleFinding(item.trouble);
        trouble.kind = item.severity;
        return trouble;
    }
    case StatusKind::OnlyVirtualCockpits:
        said.text = FormatMessageText(MessageId::StatusOnlyVirtualCockpits);
        break;
    case StatusKind::NameNotSpelled: said.text = UnspellableNameWords(); break;
    case StatusKind::ByteOrderMark: said.text = ByteOrderMarkWords(item.mark); break;
    case StatusKind::NoPanelHasGauge:
        said.text = FormatMessageText(MessageId::StatusNoPanelHasGauge);
        said.advice = Advice::AddGauge;
        break;
    case StatusKind::AllInPlace: said.text = FormatMessageText(MessageId::AllInPlace); break;
    }
    return said;
}

} // namespace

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
    if (!folder.empty() && !IsFolder(folder) && NameCannotBeSpelled(folder, &unspelled)) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::FileLine, unspelled, UnspellableNameWords()));
        return 1;
    }
    if (!folder.empty() && !IsFolder(folder)) {
        ConsoleWrite(stderr, FormatMessageText(MessageId::NoSuchFolder, folder));
        return 1;
    }
    const StatusReport status = Status(folder);
    for (const StatusItem& item : status.items)
        said.list.push_back(StatusFinding(item, folder));
    PrintFindings(said, Streams::AllOnStdout);
    return status.InPlace() ? 0 : 1;
}
