// The status command: its help, its command line, and its words for each
// item of what it found; the work is Status (setup/work/status.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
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
    case StatusKind::CopyOfGauge: said.text = std::string("not used; the simulator loads only ") + GAUGE_PATH; break;
    case StatusKind::CopyOfSound:
        said.text = std::string("not used; the gauge plays only ") + CUE_PATH + " of the simulator folder";
        break;
    case StatusKind::NoAircraftFolder:
        said.text = "missing; is " + (folder.empty() ? "this" : folder) + " the simulator folder?";
        break;
    case StatusKind::HasGauge:
        said.line = item.line;
        said.text = WindowWords(item.section, item.sectionTitle) + " has the gauge (" + item.gaugeLine + ")";
        break;
    case StatusKind::StartsClosed:
        said.text = StartsClosedWords(item.section, item.sectionTitle, item.mainWindow, item.mainWindowTitle, Face::Console);
        break;
    case StatusKind::SkipsNumber:
        said.text = WindowWords(item.section, item.sectionTitle) + " skips a gauge number; the simulator may stop reading its gauges at a gap";
        break;
    case StatusKind::Shares:
        said.text = "shares the panel of " + item.target + " ([fltsim] alias=" + item.alias +
                    "), which has the gauge in " + WindowWords(item.section, item.sectionTitle);
        break;
    case StatusKind::AliasTrouble: {
        Finding trouble = AliasTroubleFinding(item.trouble);
        trouble.kind = item.severity;
        return trouble;
    }
    case StatusKind::OnlyVirtualCockpits:
        said.text = "only virtual-cockpit sections ([VCockpitNN]), no 2D window ([WindowNN]) for the gauge";
        break;
    case StatusKind::NameNotSpelled: said.text = UNSPELLABLE_NAME_WORDS; break;
    case StatusKind::ByteOrderMark: said.text = ByteOrderMarkWords(item.mark); break;
    case StatusKind::NoPanelHasGauge:
        said.text = "no aircraft's panel.cfg has the gauge";
        said.advice = Advice::AddGauge;
        break;
    case StatusKind::AllInPlace: said.text = "All in place: load the aircraft and move the trim to hear it."; break;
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
        ConsolePrintf(stderr, "%s: %s\n", unspelled.c_str(), UNSPELLABLE_NAME_WORDS);
        return 1;
    }
    if (!folder.empty() && !IsFolder(folder)) {
        ConsolePrintf(stderr, "%s: no such folder\n", folder.c_str());
        return 1;
    }
    const StatusReport status = Status(folder);
    for (const StatusItem& item : status.items)
        said.list.push_back(StatusFinding(item, folder));
    PrintFindings(said, Streams::AllOnStdout);
    return status.InPlace() ? 0 : 1;
}
