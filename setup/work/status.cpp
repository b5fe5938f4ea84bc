// status's work: everything that decides whether the trim sound is heard
// in one simulator folder, one finding each, named by file. Status and its
// first two findings are the work the window shares.
#include "setup/work/folder_list.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/work.h"

#include "sound/cue_rules.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Folder levels searched for copies in the wrong place: deep enough for an
// aircraft's panel folder or a ZIP unpacked into a folder of its own.
const int COPY_SEARCH_DEPTH = 4;

struct Report {
    std::string folder;
    Findings& said;
};

void CheckGauge(Report& report)
{
    const std::string path = JoinPath(report.folder, GAUGE_PATH);
    if (!IsFile(path)) {
        report.said.Problem(path, "missing; the simulator loads gauges from its Gauges folder only");
        return;
    }
    std::string problem;
    if (!IsTrimGaugeModule(path, &problem))
        report.said.Problem(path, problem);
    else
        report.said.Done(path, "the trim sound gauge");
}

void CheckSound(Report& report, SoundCheck* check)
{
    const std::string path = JoinPath(report.folder, CUE_PATH);
    *check = SoundCheckFile(path);
    if (!IsFile(path))
        report.said.Problem(path, "missing; without it the gauge is silent");
    else
        report.said.list.push_back(SoundCheckFinding(path, *check));
}

// The sound's file name alone, as a copy elsewhere is named.
const char* SoundName()
{
    return std::strrchr(CUE_PATH, '\\') + 1;
}

// Copies of the module or the sound anywhere but in their two places.
void FindCopies(Report& report, const std::string& folder, int depth)
{
    for (const std::string& name : FolderEntries(folder, "VELK_Trim_Sound.*", false)) {
        const std::string path = JoinPath(folder, name);
        if (lstrcmpiA(name.c_str(), "VELK_Trim_Sound.gau") == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, GAUGE_PATH).c_str()) != 0)
            report.said.Warning(path, std::string("not used; the simulator loads only ") + GAUGE_PATH);
        if (lstrcmpiA(name.c_str(), SoundName()) == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, CUE_PATH).c_str()) != 0)
            report.said.Warning(path, std::string("not used; the gauge plays only ") + CUE_PATH +
                                          " of the simulator folder");
    }
    if (depth == 0)
        return;
    for (const std::string& name : FolderEntries(folder, "*", true))
        FindCopies(report, JoinPath(folder, name), depth - 1);
}

// A gauge in a window that starts closed, and what to do.
std::string StartsClosedWords(const std::string& window, const std::string& mainWindow)
{
    const std::string advice = mainWindow.empty() || mainWindow == window
                                   ? "open it in flight, or add the gauge with --window NN to a window that starts open"
                                   : "remove it and add it again to put it on [" + mainWindow +
                                         "], the window you fly with";
    return "[" + window + "] starts closed (visible=0): the trim sound plays only while it is open; " + advice;
}

void CheckPanels(Report& report)
{
    const std::string aircraft = JoinPath(report.folder, "Aircraft");
    if (!IsFolder(aircraft)) {
        report.said.Problem(aircraft, "missing; is " + (report.folder.empty() ? "this" : report.folder) +
                                          " the simulator folder?");
        return;
    }
    int placed = 0;
    for (const AircraftPanel& panel : ListAircraftPanels(report.folder)) {
        // A panel shared through an alias has the gauge where its target has
        // it; one that leads nowhere is named, and the rest still counts.
        if (!panel.alias.empty()) {
            if (panel.aliasTrouble.kind != AliasTroubleKind::None) {
                Finding trouble = AliasTroubleFinding(panel.aliasTrouble);
                trouble.kind = FindingKind::Warning;
                report.said.list.push_back(trouble);
            } else if (!panel.gauges.empty()) {
                report.said.Done(panel.path, "shares the panel of " + panel.target + " ([fltsim] alias=" +
                                                 panel.alias + "), which has the gauge in [" +
                                                 panel.gauges[0].window + "]");
            }
            placed += int(panel.gauges.size());
            continue;
        }
        if (panel.gauges.empty() && panel.onlyVirtualCockpits) {
            report.said.Warning(panel.path, "only virtual-cockpit sections ([VCockpitNN]), no 2D window "
                                            "([WindowNN]) for the gauge");
            continue;
        }
        for (size_t i = 0; i < panel.gauges.size(); ++i) {
            const GaugePlace& gauge = panel.gauges[i];
            ++placed;
            report.said.Add(FindingKind::Done, panel.path, gauge.lineNumber,
                            "[" + gauge.window + "] has the gauge (" + gauge.text + ")");
            if (gauge.startsClosed)
                report.said.Warning(panel.path, StartsClosedWords(gauge.window, panel.mainWindow));
            const bool lastOfWindow = i + 1 == panel.gauges.size() || panel.gauges[i + 1].window != gauge.window;
            if (gauge.gap && lastOfWindow)
                report.said.Problem(panel.path, "[" + gauge.window +
                                                    "] skips a gauge number; the simulator may stop reading its "
                                                    "gauges at a gap");
        }
    }
    if (placed == 0)
        report.said.Add(FindingKind::Problem, aircraft, 0, "no aircraft's panel.cfg has the gauge", Advice::AddGauge);
}

} // namespace

bool StatusOfGauge(const std::string& folder, Findings& said)
{
    Findings mine;
    Report report{folder, mine};
    CheckGauge(report);
    said.list.insert(said.list.end(), mine.list.begin(), mine.list.end());
    return !mine.AnyProblem();
}

bool StatusOfSound(const std::string& folder, Findings& said, SoundCheck* check)
{
    Findings mine;
    Report report{folder, mine};
    SoundCheck unused;
    CheckSound(report, check ? check : &unused);
    said.list.insert(said.list.end(), mine.list.begin(), mine.list.end());
    return !mine.AnyProblem();
}

int Status(const std::string& folder, Findings& said)
{
    Findings mine;
    Report report{folder, mine};
    CheckGauge(report);
    SoundCheck sound;
    CheckSound(report, &sound);
    FindCopies(report, report.folder, COPY_SEARCH_DEPTH);
    CheckPanels(report);
    const bool inPlace = !mine.AnyProblem();
    if (inPlace)
        mine.Done("", "All in place: load the aircraft and move the trim to hear it.");
    said.list.insert(said.list.end(), mine.list.begin(), mine.list.end());
    return inPlace ? 0 : 1;
}
