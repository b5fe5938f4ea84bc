// status's answer as values: one item for each thing that decides whether
// the trim sound is heard in a simulator folder, in the order status says
// them. The console words them; the window shows the first two.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sounds/sound_check.h"

#include <string>
#include <vector>

enum class StatusKind {
    Gauge,                // the gauge module: finding
    Sound,                // the sound in place: finding
    CopyOfGauge,          // file: a copy of the module where the simulator does not look
    CopyOfSound,          // file: a copy of the sound where the gauge does not look
    NoAircraftFolder,     // file: the Aircraft folder that is not there
    HasGauge,             // file line: section has the gauge, gaugeLine
    StartsClosed,         // file: section, which has the gauge, starts closed; mainWindow the one to use
    SkipsNumber,          // file: section skips a gauge number
    Shares,               // file: shares target's panel through alias, which has it in section
    AliasTrouble,         // trouble: an alias that leads nowhere
    OnlyVirtualCockpits,  // file: no window section for the gauge
    NameNotSpelled,       // file: an aircraft folder whose name this PC cannot spell
    ByteOrderMark,        // file: holds a UTF-8 byte-order mark, where mark says
    NoPanelHasGauge,      // file: the Aircraft folder
    AllInPlace,
};

struct StatusItem {
    StatusKind kind;
    FindingKind severity;
    std::string file;
    int line = 0;
    std::string section;
    std::string gaugeLine;
    std::string target;      // Shares
    std::string alias;       // Shares
    std::string mainWindow;  // StartsClosed: the window add picks, "" when it is this one or none
    std::string sectionTitle;     // the titles of those two from [Window Titles], "" none
    std::string mainWindowTitle;
    Finding finding{FindingKind::Done, "", 0, ""};  // Gauge, Sound
    ::AliasTrouble trouble;  // AliasTrouble
    PanelByteOrderMark mark;  // ByteOrderMark
};

struct StatusReport {
    std::vector<StatusItem> items;
    bool InPlace() const;  // no item is a problem
};

// status of a simulator folder ("" the current one).
StatusReport Status(const std::string& folder);
// Its first two findings alone: the gauge module and the sound (with the
// check of the sound file behind it). True when each is in place.
bool StatusOfGauge(const std::string& folder, Findings& said);
bool StatusOfSound(const std::string& folder, Findings& said, SoundCheck* check = nullptr);
