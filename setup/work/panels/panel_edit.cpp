// add and remove's work, which both faces share: which panel.cfg is meant,
// the edit, its backup and one-step write, and what is said of it.
#include "setup/work/panels/bitmap_spot.h"
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/panels/panel_cfg.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/work.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string WindowName(int window)
{
    char name[32];
    std::snprintf(name, sizeof name, "[Window%02d]", window);
    return name;
}

// Where the gauge goes without --at: the darkest spot of the window's
// background picture, else its top left corner.
void ChoosePlace(const std::string& panelPath, const PanelSection& section, int* x, int* y, std::string* where)
{
    *x = 0;
    *y = 0;
    if (section.bitmap.empty()) {
        *where = "at 0, 0: [" + section.name + "] names no background picture (file=)";
        return;
    }
    const bool absolute = section.bitmap.find(':') != std::string::npos || section.bitmap[0] == '\\';
    const std::string bitmap = absolute ? section.bitmap : JoinPath(FolderOf(panelPath), section.bitmap);
    std::string problem;
    if (!DarkestSpot(bitmap, x, y, &problem)) {
        *x = 0;
        *y = 0;
        *where = "at 0, 0: cannot read " + bitmap + ": " + problem;
        return;
    }
    *where = "on the darkest spot of " + bitmap;
}

// Backs up and replaces the panel.cfg; false after saying why not.
bool WritePanel(const std::string& path, const std::string& original, const std::string& edited,
                std::string* backup, Findings& said)
{
    FileProblem problem;
    if (!FileCanBeWritten(path, &problem)) {
        said.Add(FindingKind::Problem, path, 0, "cannot be changed: " + FileProblemWords(problem) + "; nothing changed",
                 RefusalAdvice(problem));
        return false;
    }
    if (!WriteWholeFile(path, edited, &problem, &original, backup)) {
        said.Add(FindingKind::Problem, path, 0, FileProblemWords(problem) + "; nothing changed", RefusalAdvice(problem));
        return false;
    }
    return true;
}

// The first window line that places the gauge, or nullptr.
const PanelGauge* PlacedTrimGauge(const std::vector<PanelSection>& sections, const PanelSection** where)
{
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            if (gauge.isTrimGauge) {
                *where = &section;
                return &gauge;
            }
        }
    }
    return nullptr;
}

} // namespace

int AddGauge(const std::string& panel, const GaugePlacement& placement, Findings& said)
{
    std::string named;
    SharedPanel shared;
    if (!FindPanelCfg(panel, &named, said) || !ReadSharedPanel(named, &shared, said))
        return 1;
    const std::string& path = shared.path;
    const std::string& text = shared.text;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    const PanelSection* placedIn = nullptr;
    if (const PanelGauge* placed = PlacedTrimGauge(sections, &placedIn)) {
        said.Add(FindingKind::Done, path, placed->line.lineNumber,
                 "[" + placedIn->name + "] already has the gauge (" + placed->text + "); nothing changed");
        return 0;
    }
    const PanelSection* section = PanelCfgWindow(sections, placement.window);
    if (section == nullptr) {
        std::string windows;
        for (const PanelSection& s : sections) {
            if (s.window >= 0)
                windows += (windows.empty() ? "" : ", ") + ("[" + s.name + "]");
        }
        said.Problem(path, "no " + WindowName(placement.window) + " section (" +
                               (windows.empty() ? "it has no window sections" : "its windows: ") + windows +
                               "); nothing changed");
        return 1;
    }
    int x = placement.x;
    int y = placement.y;
    std::string where = "where --at put it";
    if (!placement.chosen)
        ChoosePlace(path, *section, &x, &y, &where);
    const std::string line = PanelCfgTrimGaugeLine(*section, x, y);
    int lineNumber = 0;
    const std::string edited = PanelCfgAddLine(text, *section, line, &lineNumber);
    std::string backup;
    if (!WritePanel(path, text, edited, &backup, said))
        return 1;
    said.Add(FindingKind::Done, path, lineNumber, "added " + line + " to [" + section->name + "], " + where);
    said.Done(backup, "the file as it was");
    // Of the window as written: the gauge may have taken a free number.
    const std::vector<PanelSection> written = PanelCfgSections(edited);
    const PanelSection* now = PanelCfgWindow(written, placement.window);
    const std::vector<PanelGaugeGap> gaps = now ? PanelCfgGaugeGaps(*now) : std::vector<PanelGaugeGap>();
    if (!gaps.empty()) {
        // Runs of three or more as "03 to 999998"; the first few runs only.
        const size_t most = 8;
        std::string list;
        for (size_t i = 0; i < gaps.size() && i < most; ++i) {
            const PanelGaugeGap& gap = gaps[i];
            char number[48];
            if (gap.last - gap.first >= 2)
                std::snprintf(number, sizeof number, "%s%02d to %02d", list.empty() ? "" : ", ", gap.first, gap.last);
            else if (gap.last > gap.first)
                std::snprintf(number, sizeof number, "%s%02d, %02d", list.empty() ? "" : ", ", gap.first, gap.last);
            else
                std::snprintf(number, sizeof number, "%s%02d", list.empty() ? "" : ", ", gap.first);
            list += number;
        }
        if (gaps.size() > most)
            list += " and " + std::to_string(gaps.size() - most) + " more gaps";
        said.Warning(path, "warning: [" + section->name + "] has no gauge" + list +
                 "; the simulator may stop reading a window's gauges at a gap, "
                 "so renumber its gauges if this one does not show");
    }
    said.Done("", "Load the aircraft again to see the gauge.");
    return 0;
}

int RemoveGauge(const std::string& panel, Findings& said)
{
    std::string named;
    SharedPanel shared;
    if (!FindPanelCfg(panel, &named, said) || !ReadSharedPanel(named, &shared, said))
        return 1;
    const std::string& path = shared.path;
    const std::string& text = shared.text;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    std::vector<Finding> removed;
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            if (gauge.isTrimGauge)
                removed.push_back({FindingKind::Done, path, gauge.line.lineNumber,
                                   "removed " + gauge.text + " from [" + section.name + "]"});
        }
    }
    if (removed.empty()) {
        said.Done(path, "no window has the gauge; nothing changed");
        return 0;
    }
    std::string backup;
    if (!WritePanel(path, text, PanelCfgRemoveTrimGauge(text, sections), &backup, said))
        return 1;
    said.list.insert(said.list.end(), removed.begin(), removed.end());
    said.Done(backup, "the file as it was");
    said.Done("", "Load the aircraft again to see the change.");
    return 0;
}
