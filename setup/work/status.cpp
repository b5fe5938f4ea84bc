// status's work: everything that decides whether the trim sound is heard
// in one simulator folder, named by file. The gauge module and the sound
// in place are the parts the window shares.
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/module_version.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/release_sound.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/status.h"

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
    std::vector<StatusItem>* items;

    // Fills only what every item has; the other fields keep their defaults until the caller sets
    // them through Last.
    void Add(StatusKind kind, FindingKind severity, const std::string& file)
    {
        StatusItem item;
        item.kind = kind;
        item.severity = severity;
        item.file = file;
        items->push_back(item);
    }
    // Needs an Add before it. The reference holds only until the next Add, which may move the
    // vector's storage.
    StatusItem& Last() { return items->back(); }
};

// The sound's file name alone, as a copy elsewhere is named.
const char* SoundName()
{
    // CUE_PATH contains a backslash, so strrchr finds one; the result is "VELK_Trim_Sound.wav".
    return std::strrchr(CUE_PATH, '\\') + 1;
}

// Copies of the module or the sound anywhere but in their two places.
void FindCopies(Report& report, const std::string& folder, int depth)
{
    // The pattern takes any extension, so the name tests below pick out the two files. Paths are
    // compared as text, ignoring case; this works because both sides are joined from the same
    // starting folder.
    for (const std::string& name : FolderEntries(folder, "VELK_Trim_Sound.*", false)) {
        const std::string path = JoinPath(folder, name);
        if (lstrcmpiA(name.c_str(), "VELK_Trim_Sound.gau") == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, GAUGE_PATH).c_str()) != 0)
            report.Add(StatusKind::CopyOfGauge, FindingKind::Warning, path);
        if (lstrcmpiA(name.c_str(), SoundName()) == 0 &&
            lstrcmpiA(path.c_str(), JoinPath(report.folder, CUE_PATH).c_str()) != 0)
            report.Add(StatusKind::CopyOfSound, FindingKind::Warning, path);
    }
    // Tested after this folder's files are looked at: starting at 4, files in a\b\c\d under the
    // simulator folder are still seen, those one folder deeper are not.
    if (depth == 0)
        return;
    for (const std::string& name : FolderEntries(folder, "*", true))
        FindCopies(report, JoinPath(folder, name), depth - 1);
}

void CheckPanels(Report& report)
{
    const std::string aircraft = JoinPath(report.folder, "Aircraft");
    if (!IsFolder(aircraft)) {
        report.Add(StatusKind::NoAircraftFolder, FindingKind::Problem, aircraft);
        return;
    }
    int placed = 0;
    for (const AircraftPanel& panel : ListAircraftPanels(report.folder)) {
        if (panel.blocked == PanelBlock::NameNotSpelled) {
            report.Add(StatusKind::NameNotSpelled, FindingKind::Warning, panel.path);
            continue;
        }
        if (panel.blocked == PanelBlock::ByteOrderMark) {
            report.Add(StatusKind::ByteOrderMark, FindingKind::Warning, panel.path);
            report.Last().mark = panel.mark;
        }
        // A panel shared through an alias has the gauge where its target has
        // it; one that leads nowhere is named, and the rest still counts.
        if (!panel.alias.empty()) {
            if (panel.aliasTrouble.kind != AliasTroubleKind::None) {
                report.Add(StatusKind::AliasTrouble, FindingKind::Warning, panel.path);
                report.Last().trouble = panel.aliasTrouble;
            } else if (!panel.gauges.empty()) {
                report.Add(StatusKind::Shares, FindingKind::Done, panel.path);
                report.Last().target = panel.target;
                report.Last().alias = panel.alias;
                report.Last().section = panel.gauges[0].window;
                report.Last().sectionTitle = panel.gauges[0].title;
            }
            placed += int(panel.gauges.size());
            continue;
        }
        if (panel.gauges.empty() && panel.onlyVirtualCockpits)
            report.Add(StatusKind::OnlyVirtualCockpits, FindingKind::Warning, panel.path);
        for (size_t i = 0; i < panel.gauges.size(); ++i) {
            const GaugePlace& gauge = panel.gauges[i];
            ++placed;
            report.Add(StatusKind::HasGauge, FindingKind::Done, panel.path);
            report.Last().line = gauge.lineNumber;
            report.Last().section = gauge.window;
            report.Last().sectionTitle = gauge.title;
            report.Last().gaugeLine = gauge.text;
            if (gauge.startsClosed) {
                report.Add(StatusKind::StartsClosed, FindingKind::Warning, panel.path);
                report.Last().section = gauge.window;
                report.Last().sectionTitle = gauge.title;
                report.Last().mainWindow = panel.mainWindow == gauge.window ? "" : panel.mainWindow;
                report.Last().mainWindowTitle = panel.mainWindowTitle;
            }
            const bool lastOfWindow = i + 1 == panel.gauges.size() || panel.gauges[i + 1].window != gauge.window;
            if (gauge.gap && lastOfWindow) {
                report.Add(StatusKind::SkipsNumber, FindingKind::Problem, panel.path);
                report.Last().section = gauge.window;
                report.Last().sectionTitle = gauge.title;
            }
        }
    }
    if (placed == 0)
        report.Add(StatusKind::NoPanelHasGauge, FindingKind::Problem, aircraft);
}

} // namespace

GaugeStatus StatusOfGauge(const std::string& folder)
{
    GaugeStatus gauge;
    gauge.path = JoinPath(folder, GAUGE_PATH);
    gauge.thisRelease = ThisRelease();
    if (!IsFile(gauge.path))
        return gauge;
    if (!IsTrimGaugeModule(gauge.path, &gauge.problem)) {
        gauge.state = GaugeState::NotThisGauge;
        return gauge;
    }
    gauge.state = GaugeState::TheGauge;
    // The module's release against this program's, from its own version resource.
    if (!ReadModuleVersion(gauge.path, &gauge.version))
        return gauge;
    const int compared = CompareVersions(gauge.version, gauge.thisRelease);
    gauge.release = compared == 0 ? GaugeRelease::Same : compared < 0 ? GaugeRelease::Older : GaugeRelease::Newer;
    return gauge;
}

SoundStatus StatusOfSound(const std::string& folder)
{
    SoundStatus sound;
    sound.path = JoinPath(folder, CUE_PATH);
    // By its full path: the wave reader looks for a relative name in the
    // program's own folder first, which may be another simulator folder.
    sound.check = CheckSound(FullPath(sound.path));
    sound.check.file = sound.path;
    sound.there = IsFile(sound.path);
    sound.releaseSound = sound.there && IsReleaseSoundFile(sound.path);
    return sound;
}

bool StatusReport::InPlace() const
{
    if (!gauge.InPlace() || !sound.InPlace())
        return false;
    for (const StatusItem& item : items)
        if (item.severity == FindingKind::Problem)
            return false;
    return true;
}

StatusReport Status(const std::string& folder)
{
    StatusReport status;
    status.gauge = StatusOfGauge(folder);
    status.sound = StatusOfSound(folder);
    Report report{folder, &status.items};
    FindCopies(report, report.folder, COPY_SEARCH_DEPTH);
    CheckPanels(report);
    if (status.InPlace())
        report.Add(StatusKind::AllInPlace, FindingKind::Done, "");
    return status;
}
