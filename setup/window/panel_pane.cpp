// The panel list: every aircraft panel of the simulator folder, a row
// each, named, what it says of the gauge, the planes that share it, and a
// check box; the work's changes to the panels shown on their rows.
#include "setup/window/panel_pane.h"
#include "setup/window/log_pane.h"
#include "setup/window/shown_paths.h"
#include "setup/window/window_ids.h"
#include "setup/window/window_state.h"

#include "setup/work/gauge_file_check.h"
#include "setup/work/file_replace.h"
#include "setup/work/panels/panel_edit.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/uninstall.h"
#include "setup/words/message_text.h"
#include "setup/words/panel_words.h"
#include "setup/words/status_words.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace setup_window {
namespace {

// An alias that leads nowhere, its paths as the list names them.
AliasTrouble ShownTrouble(AliasTrouble trouble)
{
    trouble.from = ShownPath(trouble.from);
    trouble.target = ShownPath(trouble.target);
    return trouble;
}

// A line of the log about a file: "file: text".
std::string SaidOf(const std::string& path, const std::string& text)
{
    return FormatMessageText(MessageId::FileSaid, ShownPath(path), text);
}

// A panel as the list names it: "Cessna 182S\Panel".
std::string PanelName(const std::string& path)
{
    std::string name = ShownPath(path);
    if (name.compare(0, 9, "Aircraft\\") == 0)
        name.erase(0, 9);
    if (name.size() > 10 && name.compare(name.size() - 10, 10, "\\panel.cfg") == 0)
        name.resize(name.size() - 10);
    return name;
}

void SetItemText(HWND list, int item, int column, const std::string& text)
{
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&cell));
}

// A row's gauge column and check box as window.panels says.
void ShowPanelRow(HWND list, int row)
{
    const AircraftPanel& panel = window.panels[size_t(row)];
    SetItemText(list, row, 1, PanelColumnWords(panel, ShownTrouble(panel.aliasTrouble), PanelName(panel.target)));
    ListView_SetCheckState(list, row, !panel.gauges.empty());
}

// A gauge in a window that starts closed, and what to do in the list.
void LogStartsClosed(const std::string& file, const std::string& section, const std::string& title,
                     const std::string& mainWindow, const std::string& mainTitle)
{
    Log(SaidOf(file, StartsClosedWords(section, title, mainWindow, mainTitle, Face::Window)));
}

// The rows of the panel a change wrote, itself and those that share it,
// shown from the change: no panel.cfg is read again.
void ShowPanelChange(const PanelChange& change)
{
    if (change.outcome != PanelOutcome::Added && change.outcome != PanelOutcome::Removed &&
        change.outcome != PanelOutcome::AlreadyThere)
        return;
    std::vector<GaugePlace> gauges;
    if (change.outcome != PanelOutcome::Removed)
        gauges.push_back({change.section, change.line, change.gaugeLine, !change.gaps.empty(), change.startsClosed,
                          change.sectionTitle});
    HWND list = GetDlgItem(window.dialog, IDC_PANELS);
    window.filling = true;
    for (size_t i = 0; i < window.panels.size(); ++i) {
        AircraftPanel& panel = window.panels[i];
        const std::string& holds = panel.alias.empty() ? panel.path : panel.target;
        if (holds.empty() || !SameFile(holds, change.file))
            continue;
        panel.gauges = gauges;
        ShowPanelRow(list, int(i));
    }
    window.filling = false;
}

void AddColumn(HWND list, int column, MessageId title, int width)
{
    std::wstring text = MessageText(title);
    LVCOLUMNW c = {};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = &text[0];
    c.cx = width;
    c.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
}

} // namespace

void StartPanelList(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_PANELS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT listRect;
    GetClientRect(list, &listRect);
    AddColumn(list, 0, MessageId::ColumnPanel, listRect.right * 3 / 10);
    AddColumn(list, 1, MessageId::ColumnGauge, listRect.right * 45 / 100);
    AddColumn(list, 2, MessageId::ColumnShared, listRect.right / 4);
    ListView_SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
}

void FillPanels()
{
    HWND list = GetDlgItem(window.dialog, IDC_PANELS);
    const int selected = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    window.filling = true;
    ListView_DeleteAllItems(list);
    window.panels = window.folder.empty() ? std::vector<AircraftPanel>() : ListAircraftPanels(window.folder);
    for (size_t i = 0; i < window.panels.size(); ++i) {
        const AircraftPanel& panel = window.panels[i];
        const std::string name = PanelName(panel.path);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = int(i);
        item.pszText = const_cast<char*>(name.c_str());
        const int at = int(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        std::string sharedBy;
        for (const std::string& plane : panel.sharedBy)
            sharedBy += (sharedBy.empty() ? "" : ", ") + plane;
        SetItemText(list, at, 2, sharedBy);
        ShowPanelRow(list, at);
        if (panel.file.refusal == FileRefusal::AdminOnly)
            OfferRunAsAdministrator();
    }
    // The keyboard's place in the list stays where it was, on the first row at first.
    const int focused = selected >= 0 && selected < int(window.panels.size()) ? selected : 0;
    if (!window.panels.empty())
        ListView_SetItemState(list, focused, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    window.filling = false;
}

// Said once for the folder: the panels whose gauge starts closed.
void LogPanelsThatStartClosed()
{
    for (const AircraftPanel& panel : window.panels)
        for (const GaugePlace& gauge : panel.gauges)
            if (panel.alias.empty() && gauge.startsClosed)
                LogStartsClosed(panel.path, gauge.window, gauge.title, panel.mainWindow, panel.mainWindowTitle);
}

// A check box the user changed: the row shows the panel as it now is, or
// as it was after a refusal.
void PanelChecked(int item, bool checked)
{
    if (item < 0 || item >= int(window.panels.size()))
        return;
    const AircraftPanel& panel = window.panels[item];
    if (checked == !panel.gauges.empty())
        return;
    // As add: the gauge goes on no panel where it could not show.
    std::string module;
    ModuleProblem problem;
    if (checked && !PanelCanShowGauge(panel.alias.empty() || panel.target.empty() ? panel.path : panel.target, &module,
                                      &problem)) {
        Log(SaidOf(module, NoGaugeModuleWords(problem)));
        window.filling = true;
        ShowPanelRow(GetDlgItem(window.dialog, IDC_PANELS), item);
        window.filling = false;
        return;
    }
    const PanelChange change = checked ? AddGauge(panel.path, GaugePlacement()) : RemoveGauge(panel.path);
    Log(PanelChangeWords(change, Face::Window));
    ShowPanelChange(change);
    window.filling = true;
    ShowPanelRow(GetDlgItem(window.dialog, IDC_PANELS), item);
    window.filling = false;
}

// Take it off every panel: remove --all's work, each panel's change logged
// and shown.
void TakeOffEveryPanel()
{
    if (window.folder.empty()) {
        Log(FormatMessageText(MessageId::ChooseFolderFirst));
        return;
    }
    const GaugeRemoval removal = RemoveFromEveryPanel(window.folder);
    Log(GaugeRemovalWords(removal));
    for (const PanelChange& change : removal.panels)
        ShowPanelChange(change);
}

} // namespace setup_window
