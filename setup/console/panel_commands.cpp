// The add and remove commands: their help and their command lines; the
// work is AddGauge and RemoveGauge (setup/work/panels/panel_edit.h), what
// they print render_panels.cpp's.
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/file_replace.h"
#include "setup/work/paths.h"
#include "setup/work/gauge_file_check.h"
#include "setup/words/message_text.h"
#include "setup/words/status_words.h"
#include "setup/work/sim_folder.h"
#include "setup/work/panels/panel_edit.h"
#include "setup/work/uninstall.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A number of at most four digits, or -1.
int SmallNumber(const std::string& text)
{
    // Only digits pass, so a sign, a space or an empty text gives -1, and the limit of four keeps
    // atoi far from overflow: "0012" is 12, "9999" is the largest, "10000" is refused.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

// A relative PANEL is taken in the run's simulator folder, which the first
// line names where it is not the current one.
std::string PanelInSimulatorFolder(const std::string& panel)
{
    SayRunFolder();
    const bool relative = panel.find(':') == std::string::npos && panel[0] != '\\' && panel[0] != '/';
    return relative ? JoinPath(RunSimulatorFolder(), panel) : panel;
}

// add promises the gauge shows once the aircraft is loaded again: only
// where the simulator folder holds this gauge's module. False after saying
// why, and what to do.
bool GaugeModuleIsThere(const std::string& panel)
{
    std::string module;
    ModuleProblem problem;
    if (PanelCanShowGauge(panel, &module, &problem))
        return true;
    const std::string folder = FolderOf(FolderOf(module));
    Findings said;
    said.Problem(SameFile(folder, CurrentFolder()) ? std::string(GAUGE_PATH) : module, NoGaugeModuleWords(problem));
    PrintFindings(said, Streams::ProblemsOnStderr);
    return false;
}

} // namespace

int AddCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv, {{"--window", true}, {"--at", true}});
    if (line.help) {
        ConsoleWrite(stdout, FormatMessageText(MessageId::AddHelp));
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("add", line.unknown);
    GaugePlacement placement;
    for (const auto& [option, value] : line.options) {
        if (option == "--window") {
            placement.windowGiven = true;
            if ((placement.window = SmallNumber(value)) < 0)
                return BadCommandLine("add", FormatMessageText(MessageId::WindowNeedsNumber));
        } else {
            const size_t comma = value.find(',');
            placement.x = SmallNumber(value.substr(0, comma));
            placement.y = comma == std::string::npos ? -1 : SmallNumber(value.substr(comma + 1));
            if (placement.x < 0 || placement.y < 0)
                return BadCommandLine("add", FormatMessageText(MessageId::AtNeedsPlace));
            placement.chosen = true;
        }
    }
    if (line.names.size() > 1)
        return SplitName("add", "PANEL", line.names);
    const std::string panel = line.names.empty() ? "" : line.names[0];
    if (panel.empty())
        return BadCommandLine("add", FormatMessageText(MessageId::NamePanel));
    const std::string path = PanelInSimulatorFolder(panel);
    // A panel that is not there is said first: add changes nothing then either.
    if ((IsFile(path) || IsFolder(path)) && !GaugeModuleIsThere(path))
        return 1;
    return PrintPanelChange(AddGauge(path, placement));
}

int RemoveCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv, {{"--all", false}});
    if (line.help) {
        ConsoleWrite(stdout, FormatMessageText(MessageId::RemoveHelp));
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("remove", line.unknown);
    if (!line.options.empty()) {
        if (line.names.size() > 1)
            return SplitName("remove", "SIMFOLDER", line.names);
        std::string folder;
        if (!SimulatorFolderNamed(line.names, &folder))
            return 1;
        return PrintGaugeRemoval(RemoveFromEveryPanel(folder));
    }
    if (line.names.size() > 1)
        return SplitName("remove", "PANEL", line.names);
    const std::string panel = line.names.empty() ? "" : line.names[0];
    if (panel.empty())
        return BadCommandLine("remove", FormatMessageText(MessageId::NamePanel));
    const std::string path = PanelInSimulatorFolder(panel);
    return PrintPanelChange(RemoveGauge(path));
}
