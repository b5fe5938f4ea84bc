// Finding panel.cfg files: the one a command's PANEL means, the panel an
// aircraft shares through "[fltsim] alias=", and every aircraft panel of a
// simulator folder with what it says of the gauge.
#pragma once

#include "setup/work/said.h"

#include <string>
#include <vector>

// The panel.cfg that PANEL (a panel.cfg, a Panel folder or an aircraft
// folder) means; false after saying why there is none.
bool FindPanelCfg(const std::string& argument, std::string* path, Said& said);

// Reads a panel.cfg whole; false after saying why it cannot be edited.
bool ReadPanelText(const std::string& path, std::string* text, Said& said);

// The panel an aircraft uses: path itself, or the one its [fltsim] alias=
// names (relative to the Aircraft folder), followed to the end of the chain.
struct SharedPanel {
    std::string path;       // the panel.cfg that holds the windows
    std::string text;       // its bytes
    std::vector<std::string> via;  // the alias panels passed on the way, first the one named
};
// False after saying why: an alias to a missing panel, an alias loop, a
// file that cannot be read. Says which panel an alias shares.
bool ReadSharedPanel(const std::string& path, SharedPanel* panel, Said& said);

// One aircraft panel of a simulator folder.
struct GaugePlace {
    std::string window;  // the section's name as written
    int lineNumber;
    std::string text;    // the gauge line
    bool gap;            // the section skips a gauge number
};
struct AircraftPanel {
    std::string path;       // Aircraft\<plane>\<Panel folder>\panel.cfg
    std::string aircraft;   // <plane>
    std::string alias;      // the alias= value, when it shares another's panel
    std::string target;     // the panel it shares (when alias is set and found)
    std::string aliasProblem;  // why the alias leads nowhere
    std::string problem;    // why it (or the panel it shares) cannot be read or changed: "read-only"
    std::vector<GaugePlace> gauges;  // of the panel itself, or of its target
    std::vector<std::string> sharedBy;  // aircraft whose panels alias this one
};
// Every Aircraft\*\Panel*\panel.cfg of the simulator folder, in name order.
std::vector<AircraftPanel> ListAircraftPanels(const std::string& folder);
