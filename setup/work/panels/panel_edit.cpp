// add and remove's work, which both faces share: which panel.cfg is meant,
// the window the gauge goes in, the edit and its one-step write, returned
// as a PanelChange.
#include "setup/work/panels/panel_edit.h"

#include "setup/work/panels/bitmap_spot.h"
#include "setup/work/file_replace.h"
#include "setup/work/paths.h"
#include "setup/work/panels/panel_cfg.h"
#include "setup/work/panels/panel_list.h"

#include <string>
#include <vector>

namespace {

// Where the gauge goes without --at: the darkest spot of the window's
// background picture, else its top left corner.
void ChooseSpot(const std::string& panelPath, const PanelSection& section, PanelChange* change, int* x, int* y)
{
    *x = 0;
    *y = 0;
    if (section.bitmap.empty()) {
        change->spot = SpotChoice::NoPicture;
        return;
    }
    const bool absolute = section.bitmap.find(':') != std::string::npos || section.bitmap[0] == '\\';
    change->picture = absolute ? section.bitmap : JoinPath(FolderOf(panelPath), section.bitmap);
    if (!DarkestSpot(change->picture, x, y, &change->pictureProblem)) {
        *x = 0;
        *y = 0;
        change->spot = SpotChoice::PictureUnreadable;
        return;
    }
    change->spot = SpotChoice::DarkestSpot;
}

// Replaces the panel.cfg, its one backup made on its first change; false
// with the outcome that says why not.
bool WritePanel(const std::string& original, const std::string& edited, PanelChange* change)
{
    if (!FileCanBeWritten(change->file, &change->problem)) {
        change->outcome = PanelOutcome::CannotBeChanged;
        return false;
    }
    if (!WriteWholeFile(change->file, edited, &change->problem, &original, &change->backup)) {
        change->outcome = PanelOutcome::WriteFailed;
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

// The gauge placed in `section`: whether that window starts closed, and
// the window add would pick instead.
void SayWhereItSits(const std::vector<PanelSection>& sections, const PanelSection& section, PanelChange* change)
{
    change->section = section.name;
    change->sectionTitle = section.title;
    change->startsClosed = section.visible == 0;
    WindowChoice why;
    const PanelSection* main = PanelCfgMainWindow(sections, &why);
    if (main != nullptr && main != &section) {
        change->mainWindow = main->name;
        change->mainWindowTitle = main->title;
    }
}

// Reads the panel PANEL means, through its aliases; false with NotFound.
bool ReadPanel(const std::string& panel, PanelChange* change, std::string* text)
{
    SharedPanel shared;
    if (!FindSharedPanel(panel, &shared, &change->lookup))
        return false;
    change->file = shared.path;
    *text = shared.text;
    return true;
}

} // namespace

PanelChange AddGauge(const std::string& panel, const GaugePlacement& placement)
{
    PanelChange change;
    std::string text;
    if (!ReadPanel(panel, &change, &text))
        return change;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    const PanelSection* placedIn = nullptr;
    if (const PanelGauge* placed = PlacedTrimGauge(sections, &placedIn)) {
        change.outcome = PanelOutcome::AlreadyThere;
        change.line = placed->line.lineNumber;
        change.gaugeLine = placed->text;
        SayWhereItSits(sections, *placedIn, &change);
        return change;
    }
    change.windowGiven = placement.windowGiven;
    change.window = placement.window;
    for (const PanelSection& s : sections) {
        if (s.window >= 0)
            change.windows.push_back(s.name);
        if (s.virtualCockpit)
            change.virtualCockpits.push_back(s.name);
    }
    const PanelSection* section = placement.windowGiven ? PanelCfgWindow(sections, placement.window)
                                                        : PanelCfgMainWindow(sections, &change.chosenBy);
    if (section == nullptr) {
        change.outcome = !change.windows.empty()         ? PanelOutcome::NoSuchWindow
                         : !change.virtualCockpits.empty() ? PanelOutcome::OnlyVirtualCockpits
                                                           : PanelOutcome::NoWindows;
        return change;
    }
    change.window = section->window;
    int x = placement.x;
    int y = placement.y;
    if (!placement.chosen)
        ChooseSpot(change.file, *section, &change, &x, &y);
    change.gaugeLine = PanelCfgTrimGaugeLine(*section, x, y);
    const std::string edited = PanelCfgAddLine(text, *section, change.gaugeLine, &change.line);
    if (!WritePanel(text, edited, &change))
        return change;
    change.outcome = PanelOutcome::Added;
    SayWhereItSits(sections, *section, &change);
    // Of the window as written: the gauge may have taken a free number.
    const std::vector<PanelSection> written = PanelCfgSections(edited);
    const PanelSection* now = PanelCfgWindow(written, section->window);
    if (now != nullptr)
        change.gaps = PanelCfgGaugeGaps(*now);
    return change;
}

PanelChange RemoveGauge(const std::string& panel)
{
    PanelChange change;
    std::string text;
    if (!ReadPanel(panel, &change, &text))
        return change;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            if (gauge.isTrimGauge)
                change.removed.push_back({gauge.line.lineNumber, section.name, gauge.text, section.title});
        }
    }
    if (change.removed.empty()) {
        change.outcome = PanelOutcome::NotThere;
        return change;
    }
    if (!WritePanel(text, PanelCfgRemoveTrimGauge(text, sections), &change))
        return change;
    change.outcome = PanelOutcome::Removed;
    return change;
}
