// Which panel.cfg a command means, the panel an aircraft shares through
// "[fltsim] alias=", and the list of a simulator folder's aircraft panels.
#include "setup/work/panels/panel_list.h"

#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/panels/panel_cfg.h"

#include <windows.h>

#include <algorithm>

namespace {

// How many aliases one panel may pass through before it counts as a loop
// of names the check by path did not catch.
const int ALIAS_CHAIN_MAX = 16;

// Reads a panel.cfg whole, or says why it cannot be taken as one.
bool ReadPanel(const std::string& path, std::string* text, PanelUnreadable* why)
{
    if (!ReadWholeFile(path, text, &why->read))
        return false;
    // A NUL byte marks the file as something other than text. Both this flag and the mark are
    // filled in only after a successful read, so a failed read leaves them at their defaults and
    // only why->read tells the cause.
    why->notText = text->find('\0') != std::string::npos;
    // Refused rather than read past: whether the simulator reads past it is
    // not known, and a section it does not see would hide the gauge.
    why->mark = why->notText ? PanelByteOrderMark() : PanelCfgByteOrderMark(*text);
    return !why->notText && why->mark.line == 0;
}

// The Aircraft folder of Aircraft\<plane>\<Panel folder>\panel.cfg: three
// folders up, from the full path when the path as given has fewer.
std::string AircraftFolderOf(const std::string& panelPath)
{
    std::string folder = panelPath;
    // For Aircraft\B\Panel\panel.cfg the three steps give Aircraft\B\Panel, Aircraft\B, then
    // Aircraft. A short relative path runs out of folders on the way, which ends the loop with an
    // empty string and leads to the full path below.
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
    // The value is joined to the Aircraft folder, so a leading separator is dropped first. alias
    // is a copy, which leaves the caller's value as written for its messages.
    while (!alias.empty() && (alias[0] == '\\' || alias[0] == '/'))
        alias.erase(0, 1);
    const std::string named = JoinPath(AircraftFolderOf(panelPath), alias);
    // A name that does not exist comes back unchanged; ReadSharedPanel's IsFile test then turns it
    // into NamesNoPanel.
    return IsFolder(named) ? JoinPath(named, "panel.cfg") : named;
}

// The panel.cfg PANEL names, or why none.
bool FindPanelCfg(const std::string& argument, std::string* path, PanelLookup* lookup)
{
    lookup->argument = argument;
    // An existing file is taken whatever its name is; only folders are searched for a panel.cfg.
    if (IsFile(argument)) {
        *path = argument;
        return true;
    }
    std::string unspelled;
    // Asked before the plain NoSuchFile answer, which would otherwise hide the more exact reason.
    if (!IsFolder(argument) && NameCannotBeSpelled(argument, &unspelled)) {
        lookup->kind = PanelLookupKind::NameNotSpelled;
        lookup->path = unspelled;
        return false;
    }
    if (!IsFolder(argument)) {
        lookup->kind = PanelLookupKind::NoSuchFile;
        return false;
    }
    // The Panel folder itself, or an aircraft folder with one or more.
    if (IsFile(JoinPath(argument, "panel.cfg"))) {
        *path = JoinPath(argument, "panel.cfg");
        return true;
    }
    std::vector<std::string> panels;
    // A Panel* folder counts only when it holds a panel.cfg. Two that do are not chosen between:
    // the caller gets both paths with SeveralPanels.
    for (const std::string& folder : FolderEntries(argument, "Panel*", true)) {
        const std::string candidate = JoinPath(JoinPath(argument, folder), "panel.cfg");
        if (IsFile(candidate))
            panels.push_back(candidate);
    }
    if (panels.size() == 1) {
        *path = panels[0];
        return true;
    }
    lookup->kind = panels.empty() ? PanelLookupKind::NoPanelFolder : PanelLookupKind::SeveralPanels;
    lookup->panels = panels;
    return false;
}

} // namespace

// Follows aliases one file at a time, keeping panel->path and panel->text in step after each one
// followed. Success leaves lookup->kind untouched and shares are only appended, so the caller must
// pass a fresh PanelLookup.
bool ReadSharedPanel(const std::string& path, SharedPanel* panel, PanelLookup* lookup)
{
    panel->path = path;
    panel->via.clear();
    panel->trouble = AliasTrouble();
    if (!ReadPanel(path, &panel->text, &lookup->unread)) {
        lookup->kind = PanelLookupKind::Unreadable;
        lookup->path = path;
        return false;
    }
    // step is the number of aliases already followed: sixteen are allowed, and a seventeenth is
    // reported as Loop.
    for (int step = 0;; ++step) {
        const std::string alias = PanelCfgAlias(panel->text);
        if (alias.empty())
            return true;
        // Filled before the outcome is known, so after a success it may still hold the last alias
        // followed. Only kind tells whether there was trouble.
        AliasTrouble& trouble = panel->trouble;
        trouble.from = panel->path;
        trouble.alias = alias;
        trouble.target = AliasTarget(trouble.from, alias);
        // The current file is not in via yet, hence its own comparison. With A naming B and B
        // naming A, the first round puts A in via, and the second finds target A there and stops.
        bool loop = step >= ALIAS_CHAIN_MAX || SamePath(trouble.target, trouble.from);
        for (const std::string& passed : panel->via)
            loop = loop || SamePath(trouble.target, passed);
        if (loop)
            trouble.kind = AliasTroubleKind::Loop;
        else if (!IsFile(trouble.target))
            trouble.kind = AliasTroubleKind::NamesNoPanel;
        else if (!ReadPanel(trouble.target, &panel->text, &trouble.unread))
            trouble.kind = AliasTroubleKind::Unreadable;
        if (trouble.kind != AliasTroubleKind::None) {
            lookup->kind = PanelLookupKind::AliasTrouble;
            lookup->trouble = trouble;
            return false;
        }
        // Recorded only once the target has been read, so neither shares nor via contains the
        // alias that failed.
        lookup->shares.push_back({trouble.from, trouble.target, alias});
        panel->via.push_back(trouble.from);
        panel->path = trouble.target;
    }
}

bool FindSharedPanel(const std::string& argument, SharedPanel* panel, PanelLookup* lookup)
{
    std::string path;
    return FindPanelCfg(argument, &path, lookup) && ReadSharedPanel(path, panel, lookup);
}

std::vector<AircraftPanel> ListAircraftPanels(const std::string& folder)
{
    std::vector<AircraftPanel> panels;
    const std::string aircraft = JoinPath(folder, "Aircraft");
    // ListFolder is used here because its unspellable names are needed too, for the entries added
    // after the loop.
    const FolderListing planes = ListFolder(aircraft, "*", true);
    for (const std::string& plane : planes.names) {
        for (const std::string& panelFolder : FolderEntries(JoinPath(aircraft, plane), "Panel*", true)) {
            AircraftPanel panel;
            panel.path = JoinPath(JoinPath(JoinPath(aircraft, plane), panelFolder), "panel.cfg");
            panel.aircraft = plane;
            if (!IsFile(panel.path))
                continue;
            std::string text;
            // A file that cannot be read still gets its entry, so one bad panel does not end the
            // list.
            if (!ReadWholeFile(panel.path, &text, &panel.file)) {
                panel.blocked = PanelBlock::Unreadable;
                panels.push_back(panel);
                continue;
            }
            panel.alias = PanelCfgAlias(text);
            std::string changed = panel.path;  // the file a change of the gauge writes
            if (!panel.alias.empty()) {
                PanelLookup quiet;
                SharedPanel shared;
                if (ReadSharedPanel(panel.path, &shared, &quiet)) {
                    panel.target = shared.path;
                    text = shared.text;
                    changed = shared.path;
                } else {
                    panel.aliasTrouble = shared.trouble;
                    text.clear();
                }
            }
            panel.mark = PanelCfgByteOrderMark(text);
            // From here text is that of the panel at the end of the aliases. The first reason that
            // applies wins, and the write test is left out when the alias leads nowhere, as there
            // is then no file to change.
            if (text.find('\0') != std::string::npos)
                panel.blocked = PanelBlock::NotText;
            else if (panel.mark.line != 0)
                panel.blocked = PanelBlock::ByteOrderMark;
            else if (panel.aliasTrouble.kind == AliasTroubleKind::None && !FileCanBeWritten(changed, &panel.file))
                panel.blocked = PanelBlock::CannotBeChanged;
            // Blocked panels are parsed as well, so a read-only one still shows the gauges it has.
            const std::vector<PanelSection> sections = PanelCfgSections(text);
            for (const PanelSection& section : sections) {
                if (section.window < 0)
                    continue;
                // A property of the whole section, given to each trim gauge in it: numbers 0, 1
                // and 3 lack 2, so gap is true.
                const bool gap = !PanelCfgGaugeGaps(section).empty();
                for (const PanelGauge& gauge : section.gauges) {
                    if (gauge.isTrimGauge)
                        panel.gauges.push_back(
                            {section.name, gauge.line.lineNumber, gauge.text, gap, section.visible == 0, section.title});
                }
            }
            WindowChoice why;
            if (const PanelSection* main = PanelCfgMainWindow(sections, &why)) {
                panel.mainWindow = main->name;
                panel.mainWindowTitle = main->title;
            }
            else
                panel.onlyVirtualCockpits = PanelCfgHasVirtualCockpit(sections);
            panels.push_back(panel);
        }
    }
    for (const std::string& plane : planes.unspellable) {
        AircraftPanel panel;
        panel.path = JoinPath(aircraft, plane);
        panel.aircraft = plane;
        panel.blocked = PanelBlock::NameNotSpelled;
        panels.push_back(panel);
    }
    // Needs the complete list, since a panel may be shared by an aircraft listed before or after
    // it. target is the end of the chain: if A names B and B names C, both A and B are entered
    // under C, and none under B.
    for (AircraftPanel& shared : panels) {
        for (const AircraftPanel& user : panels) {
            if (!user.target.empty() && SamePath(user.target, shared.path))
                shared.sharedBy.push_back(user.aircraft);
        }
    }
    return panels;
}
