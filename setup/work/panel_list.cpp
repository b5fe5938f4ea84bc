// Which panel.cfg a command means, the panel an aircraft shares through
// "[fltsim] alias=", and the list of a simulator folder's aircraft panels.
#include "setup/work/panel_list.h"

#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/panel_cfg.h"

#include <windows.h>

#include <algorithm>

namespace {

// How many aliases one panel may pass through before it counts as a loop
// of names the check by path did not catch.
const int ALIAS_CHAIN_MAX = 16;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The Aircraft folder of Aircraft\<plane>\<Panel folder>\panel.cfg: three
// folders up, from the full path when the path as given has fewer.
std::string AircraftFolderOf(const std::string& panelPath)
{
    // "Sim\Aircraft\Plane\Panel\panel.cfg" gives "Sim\Aircraft". "Panel\panel.cfg" runs out of
    // folders and gives "", so the full path is used below.
    std::string folder = panelPath;
    for (int i = 0; i < 3 && !folder.empty(); ++i)
        folder = FolderOf(folder);
    if (!folder.empty())
        return folder;
    folder = FullPath(panelPath);
    for (int i = 0; i < 3; ++i)
        folder = FolderOf(folder);
    return folder;
}

// The panel.cfg an alias value names: a panel folder, or the file itself.
std::string AliasTarget(const std::string& panelPath, std::string alias)
{
    // The value counts from the Aircraft folder even when it begins with a slash: "\Plane\Panel"
    // is taken as "Plane\Panel".
    while (!alias.empty() && (alias[0] == '\\' || alias[0] == '/'))
        alias.erase(0, 1);
    const std::string named = JoinPath(AircraftFolderOf(panelPath), alias);
    // A name that is not there comes back unchanged; ReadSharedPanel tests the result with IsFile
    // and names it in its message.
    return IsFolder(named) ? JoinPath(named, "panel.cfg") : named;
}

// Compares spellings only. Unlike SameFile it does not look at file identity, so two links to one
// file count as different.
bool SamePath(const std::string& a, const std::string& b)
{
    return lstrcmpiA(FullPath(a).c_str(), FullPath(b).c_str()) == 0;
}

} // namespace

bool FindPanelCfg(const std::string& argument, std::string* path, Said& said)
{
    // A file is taken whatever its name; only folders are searched for a panel.cfg.
    if (IsFile(argument)) {
        *path = argument;
        return true;
    }
    if (!IsFolder(argument)) {
        said.Err(argument + ": no such file or folder");
        return false;
    }
    // The Panel folder itself, or an aircraft folder with one or more.
    if (IsFile(JoinPath(argument, "panel.cfg"))) {
        *path = JoinPath(argument, "panel.cfg");
        // A panel.cfg directly in the folder wins, and Panel* folders beside it are not looked at.
        return true;
    }
    // Only Panel* folders that really hold a panel.cfg count, so an empty one does not make the
    // choice ambiguous. With several, none is picked and *path is not set.
    std::vector<std::string> panels;
    for (const std::string& folder : FolderEntries(argument, "Panel*", true)) {
        const std::string candidate = JoinPath(JoinPath(argument, folder), "panel.cfg");
        if (IsFile(candidate))
            panels.push_back(candidate);
    }
    if (panels.empty()) {
        said.Err(argument + ": no Panel\\panel.cfg in this folder; name the panel.cfg itself");
        return false;
    }
    if (panels.size() > 1) {
        said.Err(argument + ": this aircraft has " + std::to_string(panels.size()) + " panels; name the one you mean:");
        for (const std::string& panel : panels)
            said.Err("    " + panel);
        return false;
    }
    *path = panels[0];
    return true;
}

bool ReadPanelText(const std::string& path, std::string* text, Said& said)
{
    std::string problem;
    if (!ReadWholeFile(path, text, &problem)) {
        said.Err(path + ": cannot read it: " + problem);
        return false;
    }
    // A NUL byte marks a binary file; plain text saved as UTF-16 is refused by it too. *text has
    // been filled by then, so callers must go by the result.
    if (text->find('\0') != std::string::npos) {
        said.Err(path + ": not a text file (it holds NUL bytes); nothing changed");
        return false;
    }
    return true;
}

// On success path and text are those of the last panel in the chain, and via holds the panels
// passed on the way, first to last. On failure they may stand at any point of the chain.
bool ReadSharedPanel(const std::string& path, SharedPanel* panel, Said& said)
{
    panel->path = path;
    panel->via.clear();
    if (!ReadPanelText(path, &panel->text, said))
        return false;
    for (int step = 0;; ++step) {
        const std::string alias = PanelCfgAlias(panel->text);
        if (alias.empty())
            return true;
        const std::string from = panel->path;
        const std::string target = AliasTarget(from, alias);
        const std::string named = from + ": [fltsim] alias=" + alias;
        // Sixteen aliases are followed (steps 0 to 15) and one more is refused. The current panel
        // is compared by itself because it is not in via yet.
        bool loop = step >= ALIAS_CHAIN_MAX || SamePath(target, from);
        // Catches longer circles: when A names B and B names A, via holds A by the time B's alias
        // is followed.
        for (const std::string& passed : panel->via)
            loop = loop || SamePath(target, passed);
        if (loop) {
            said.Err(named + " leads back to " + target + ": the aliases go round in a loop");
            return false;
        }
        if (!IsFile(target)) {
            said.Err(named + " names no panel (no " + target + ")");
            return false;
        }
        said.Out(from + ": shares the panel of " + target + " ([fltsim] alias=" + alias + ")");
        // Recorded before moving on, so that the next round's loop check knows this panel.
        panel->via.push_back(from);
        panel->path = target;
        if (!ReadPanelText(target, &panel->text, said))
            return false;
    }
}

std::vector<AircraftPanel> ListAircraftPanels(const std::string& folder)
{
    std::vector<AircraftPanel> panels;
    const std::string aircraft = JoinPath(folder, "Aircraft");
    for (const std::string& plane : FolderEntries(aircraft, "*", true)) {
        for (const std::string& panelFolder : FolderEntries(JoinPath(aircraft, plane), "Panel*", true)) {
            AircraftPanel panel;
            panel.path = JoinPath(JoinPath(JoinPath(aircraft, plane), panelFolder), "panel.cfg");
            panel.aircraft = plane;
            // A Panel* folder without a panel.cfg is left out, whereas a panel.cfg that cannot be
            // read is listed with its problem.
            if (!IsFile(panel.path))
                continue;
            std::string text;
            std::string problem;
            if (!ReadWholeFile(panel.path, &text, &problem)) {
                panel.problem = "cannot read it: " + problem;
                panels.push_back(panel);
                continue;
            }
            panel.alias = PanelCfgAlias(text);
            std::string changed = panel.path;  // the file a change of the gauge writes
            if (!panel.alias.empty()) {
                // Takes what ReadSharedPanel says about the chain, so that listing many panels
                // does not report each alias.
                Said quiet;
                SharedPanel shared;
                if (ReadSharedPanel(panel.path, &shared, quiet)) {
                    panel.target = shared.path;
                    // From here text is the shared panel's, so the gauges and line numbers listed
                    // below belong to target, not to path.
                    text = shared.text;
                    changed = shared.path;
                } else {
                    // ReadSharedPanel says an error before every return of false, so there is a
                    // last line and it holds the reason.
                    panel.aliasProblem = quiet.lines.back().text;
                    // Without this the gauges in the aliasing file itself would be listed, though
                    // its panel is meant to come from elsewhere.
                    text.clear();
                }
            }
            if (text.find('\0') != std::string::npos)
                panel.problem = "not a text file";
            else if (panel.aliasProblem.empty() && !FileCanBeWritten(changed, &problem))
                panel.problem = problem == "it is read-only" ? "read-only" : "cannot be changed: " + problem;
            for (const PanelSection& section : PanelCfgSections(text)) {
                if (section.window < 0)
                    continue;
                // Worked out once for the section; every trim gauge found in it carries the same
                // answer.
                const bool gap = !PanelCfgGaugeGaps(section).empty();
                for (const PanelGauge& gauge : section.gauges) {
                    if (gauge.isTrimGauge)
                        panel.gauges.push_back({section.name, gauge.line.lineNumber, gauge.text, gap});
                }
            }
            panels.push_back(panel);
        }
    }
    // Needs the finished list, since a panel may be listed before or after those that share it.
    // Targets are the ends of chains: if A names B and B names C, C is shared by both and B by
    // none.
    for (AircraftPanel& shared : panels) {
        for (const AircraftPanel& user : panels) {
            if (!user.target.empty() && SamePath(user.target, shared.path))
                shared.sharedBy.push_back(user.aircraft);
        }
    }
    return panels;
}
