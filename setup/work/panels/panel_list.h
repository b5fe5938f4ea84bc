// Finding panel.cfg files: the one a command's PANEL means, the panel an
// aircraft shares through "[fltsim] alias=", and every aircraft panel of a
// simulator folder with what it says of the gauge.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/panels/panel_cfg.h"

#include <string>
#include <vector>

// Why a panel.cfg cannot be taken as one.
struct PanelUnreadable {
    bool notText = false;     // it holds NUL bytes
    PanelByteOrderMark mark;  // else a UTF-8 byte-order mark, when its line is not 0
    FileProblem read;         // else why it cannot be read
};

// Why an alias leads to no panel.
enum class AliasTroubleKind { None, Loop, NamesNoPanel, Unreadable };
struct AliasTrouble {
    AliasTroubleKind kind = AliasTroubleKind::None;
    std::string from;         // the panel.cfg whose alias= it is
    std::string alias;        // its value
    std::string target;       // the panel.cfg it names
    PanelUnreadable unread;   // Unreadable: why the target cannot be taken
};

// The panel an aircraft uses: path itself, or the one its [fltsim] alias=
// names (relative to the Aircraft folder), followed to the end of the chain.
struct SharedPanel {
    std::string path;       // the panel.cfg that holds the windows
    std::string text;       // its bytes
    std::vector<std::string> via;  // the alias panels passed on the way, first the one named
    AliasTrouble trouble;   // why the chain ends nowhere
};
// One alias followed: from's panel is target's.
struct PanelShare {
    std::string from;
    std::string target;
    std::string alias;
};
// How the panel a command's PANEL means was found, or why none was.
enum class PanelLookupKind {
    Found,
    NoSuchFile,     // argument is neither file nor folder
    NameNotSpelled, // path: the part of argument's name this PC cannot spell
    NoPanelFolder,  // an aircraft folder without Panel*\panel.cfg
    SeveralPanels,  // an aircraft folder with more than one: panels
    Unreadable,     // path cannot be taken as a panel.cfg: unread
    AliasTrouble,   // an alias leads nowhere: trouble
};
struct PanelLookup {
    PanelLookupKind kind = PanelLookupKind::Found;
    std::string argument;             // PANEL as given
    std::vector<std::string> panels;  // SeveralPanels
    std::string path;                 // Unreadable, NameNotSpelled
    PanelUnreadable unread;           // Unreadable
    AliasTrouble trouble;             // AliasTrouble
    std::vector<PanelShare> shares;   // the aliases followed on the way, in order
};
// The panel PANEL (a panel.cfg, a Panel folder or an aircraft folder)
// means, followed through its aliases; false with lookup saying why not.
bool FindSharedPanel(const std::string& argument, SharedPanel* panel, PanelLookup* lookup);
// The same from a panel.cfg's path.
bool ReadSharedPanel(const std::string& path, SharedPanel* panel, PanelLookup* lookup);

// One aircraft panel of a simulator folder.
struct GaugePlace {
    std::string window;  // the section's name as written
    int lineNumber;
    std::string text;    // the gauge line
    bool gap;            // the section skips a gauge number
    bool startsClosed;   // the section starts closed (visible=0)
    std::string title;   // its title from [Window Titles], "" none
};
// Why the gauge cannot be put on or taken off a panel of the list.
enum class PanelBlock {
    None,
    Unreadable,       // the panel cannot be read: file
    NotText,          // it (or the panel it shares) holds NUL bytes
    ByteOrderMark,    // it (or the panel it shares) holds a UTF-8 byte-order mark: mark
    CannotBeChanged,  // the file a change writes cannot be written: file
    NameNotSpelled,   // the aircraft folder's name has letters this PC cannot spell (folder_list.h)
};
struct AircraftPanel {
    std::string path;       // Aircraft\<plane>\<Panel folder>\panel.cfg
    std::string aircraft;   // <plane>
    std::string alias;      // the alias= value, when it shares another's panel
    std::string target;     // the panel it shares (when alias is set and found)
    AliasTrouble aliasTrouble;  // why the alias leads nowhere
    PanelBlock blocked = PanelBlock::None;
    PanelByteOrderMark mark;  // for ByteOrderMark
    FileProblem file;       // for Unreadable and CannotBeChanged
    std::vector<GaugePlace> gauges;  // of the panel itself, or of its target
    std::string mainWindow;  // the window add picks without --window, "" when none
    std::string mainWindowTitle;
    bool onlyVirtualCockpits = false;  // no window section, [VCockpitNN] ones
    std::vector<std::string> sharedBy;  // aircraft whose panels alias this one
};
// Every Aircraft\*\Panel*\panel.cfg of the simulator folder, in name order;
// after them each aircraft folder whose name this PC cannot spell, as
// NameNotSpelled with the folder as its path.
std::vector<AircraftPanel> ListAircraftPanels(const std::string& folder);
