// The status command: everything that decides whether the trim sound is
// heard in one simulator folder, one line each, problems named by file.
#include "commands.h"
#include "file_replace.h"
#include "folder_list.h"
#include "gauge_file_check.h"
#include "panel_cfg.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Inspects one simulator folder and prints its findings line by line, changing nothing.
// StatusCommand reads the arguments into a Report and runs four checks on it in a fixed order: the
// gauge module, the sound, stray copies and the aircraft panels. What counts against the folder
// goes through Problem, which prints and also counts, and what is only information goes through
// Say. The checks do not stop one another, so a missing gauge does not hide a missing sound, and
// the final count decides the exit status.
const char STATUS_HELP[] =
    "VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
    "\n"
    "Checks what decides whether you hear the trim sound, in the simulator\n"
    "folder SIMFOLDER (default: this folder):\n"
    "  - Gauges\\VELK_Trim_Sound.gau is there, and is this gauge;\n"
    "  - Sound\\VELK_Trim_Sound.wav is there, and what the gauge does with it;\n"
    "  - copies of either where the simulator does not look for them;\n"
    "  - each aircraft panel.cfg under Aircraft\\ that has the gauge, and where.\n"
    "\n"
    "Exit status: 0 all in place, 1 a problem found, 2 a bad command line.\n";

const char GAUGE_PATH[] = "Gauges\\VELK_Trim_Sound.gau";
const char SOUND_PATH[] = "Sound\\VELK_Trim_Sound.wav";
// Folder levels searched for copies in the wrong place: deep enough for an
// aircraft's panel folder or a ZIP unpacked into a folder of its own.
const int COPY_SEARCH_DEPTH = 4;

// folder is empty for the current folder, and the checks build their paths on it. problems only
// grows; zero at the end means exit status 0.
struct Report {
    std::string folder;
    int problems = 0;
};

void Say(const std::string& line) { std::printf("%s\n", line.c_str()); }

void Problem(Report& report, const std::string& line)
{
    Say(line);
    ++report.problems;
}

void CheckGauge(Report& report)
{
    const std::string path = JoinPath(report.folder, GAUGE_PATH);
    // Tested apart from the module check, so that a missing file gets its own message instead of a
    // load error.
    if (!IsFile(path)) {
        Problem(report, path + ": missing; the simulator loads gauges from its Gauges folder only");
        return;
    }
    std::string problem;
    if (!IsTrimGaugeModule(path, &problem))
        Problem(report, path + ": " + problem);
    else
        Say(path + ": the trim sound gauge");
}

void CheckSound(Report& report)
{
    const std::string path = JoinPath(report.folder, SOUND_PATH);
    if (!IsFile(path)) {
        Problem(report, path + ": missing; without it the gauge is silent");
        return;
    }
    // The path is put in front only if the verdict does not already start with it: "cannot say:
    // ..." gains the path, while a line that begins with the path and ": " is kept, so the name is
    // not doubled.
    const SoundVerdict verdict = CheckSoundVerdict(path);
    // The verdict line names the file as check-sound prints it.
    const std::string line =
        verdict.line.compare(0, path.size() + 2, path + ": ") == 0 ? verdict.line : path + ": " + verdict.line;
    if (verdict.audibleOnWindows)
        Say(line);
    else
        Problem(report, line);
}

// Copies of the module or the sound anywhere but in their two places.
void FindCopies(Report& report, const std::string& folder, int depth)
{
    // The pattern also matches longer names, such as one ending in .wav.bak, so names are compared
    // in full below, ignoring case. The one path in use is recognised by its text, which works
    // because both sides grow from report.folder through JoinPath. A copy is reported but not
    // counted as a problem.
    for (const std::string& name : FolderEntries(folder, "VELK_Trim_Sound.*", false)) {
        const std::string path = JoinPath(folder, name);
        if (lstrcmpiA(name.c_str(), "VELK_Trim_Sound.gau") == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, GAUGE_PATH).c_str()) != 0)
            Say(path + ": not used; the simulator loads only " + GAUGE_PATH);
        if (lstrcmpiA(name.c_str(), "VELK_Trim_Sound.wav") == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, SOUND_PATH).c_str()) != 0)
            Say(path + ": not used; the gauge plays only " + SOUND_PATH + " of the simulator folder");
    }
    // The simulator folder itself is searched at depth 4 and its subfolders at 3, so the search
    // ends four levels below it.
    if (depth == 0)
        return;
    for (const std::string& name : FolderEntries(folder, "*", true))
        FindCopies(report, JoinPath(folder, name), depth - 1);
}

void CheckPanels(Report& report)
{
    const std::string aircraft = JoinPath(report.folder, "Aircraft");
    if (!IsFolder(aircraft)) {
        Problem(report, aircraft + ": missing; is " + (report.folder.empty() ? "this" : report.folder) +
                            " the simulator folder?");
        return;
    }
    int placed = 0;
    for (const std::string& plane : FolderEntries(aircraft, "*", true)) {
        // The pattern takes in variants such as Panel.2 beside Panel, each looked at for a
        // panel.cfg of its own.
        for (const std::string& panel : FolderEntries(JoinPath(aircraft, plane), "Panel*", true)) {
            const std::string path = JoinPath(JoinPath(JoinPath(aircraft, plane), panel), "panel.cfg");
            std::string text;
            std::string problem;
            if (!IsFile(path) || !ReadWholeFile(path, &text, &problem))
                continue;
            for (const PanelSection& section : PanelCfgSections(text)) {
                if (section.window < 0)
                    continue;
                // Remembers that this window holds the gauge, so a gap is reported once per
                // window, and only where it can affect this gauge.
                bool here = false;
                for (const PanelGauge& gauge : section.gauges) {
                    if (!gauge.isTrimGauge)
                        continue;
                    here = true;
                    ++placed;
                    Say(path + " line " + std::to_string(gauge.line.lineNumber) + ": [" + section.name +
                        "] has the gauge (" + gauge.text + ")");
                }
                if (here && !PanelCfgGaugeGaps(section).empty())
                    Problem(report, path + ": [" + section.name +
                                        "] skips a gauge number; the simulator may stop reading its gauges at a gap");
            }
        }
    }
    // placed adds up over all aircraft, so this is one problem for the whole folder and not one
    // per plane.
    if (placed == 0)
        Problem(report, aircraft + ": no aircraft's panel.cfg has the gauge; add it with "
                                   "VELK_Trim_Sound_Setup add " + JoinPath(aircraft, "NAME"));
}

} // namespace

int StatusCommand(int argc, char** argv)
{
    Report report;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(STATUS_HELP, stdout);
            return 0;
        }
        // A folder already filled means a second SIMFOLDER, which is refused like an unknown
        // option.
        if ((!arg.empty() && arg[0] == '-') || !report.folder.empty()) {
            std::fprintf(stderr, "VELK_Trim_Sound_Setup status: %s; see VELK_Trim_Sound_Setup status --help\n",
                         arg[0] == '-' ? ("no option " + arg).c_str() : "one SIMFOLDER only");
            return 2;
        }
        report.folder = arg;
    }
    // An empty folder is the current one and skips this test.
    if (!report.folder.empty() && !IsFolder(report.folder)) {
        std::fprintf(stderr, "%s: no such folder\n", report.folder.c_str());
        return 1;
    }
    CheckGauge(report);
    CheckSound(report);
    FindCopies(report, report.folder, COPY_SEARCH_DEPTH);
    CheckPanels(report);
    if (report.problems == 0)
        Say("All in place: load the aircraft and move the trim to hear it.");
    return report.problems == 0 ? 0 : 1;
}
