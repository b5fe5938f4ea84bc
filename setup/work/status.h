// status's answer as values: the gauge module, the sound in place, and one
// item for each other thing that decides whether the trim sound is heard in
// a simulator folder, in the order status says them. The words layer words
// them (status_words.h); the window shows the first two.
#pragma once

#include "setup/work/findings.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/module_version.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sounds/sound_check.h"

#include <string>
#include <vector>

// The gauge module where the simulator loads it, and its release against
// this program's.
enum class GaugeState { Missing, NotThisGauge, TheGauge };
enum class GaugeRelease {
    Unknown,  // the module has no version this program reads
    Same,
    Older,    // older than this program's release
    Newer,
};
struct GaugeStatus {
    std::string path;
    GaugeState state = GaugeState::Missing;
    ModuleProblem problem;  // NotThisGauge
    GaugeRelease release = GaugeRelease::Unknown;  // TheGauge
    ModuleVersion version;  // TheGauge, but Unknown: the module's
    ModuleVersion thisRelease;
    bool InPlace() const { return state == GaugeState::TheGauge; }
};

// The sound where the gauge looks for it, with the check behind it.
struct SoundStatus {
    std::string path;
    bool there = false;
    bool releaseSound = false;  // there: the release's own sound, byte for byte
    SoundCheck check;           // of path, whether there or not
    bool InPlace() const { return there && check.audible; }
};

enum class StatusKind {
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
    ::AliasTrouble trouble;  // AliasTrouble
    PanelByteOrderMark mark;  // ByteOrderMark
};

struct StatusReport {
    GaugeStatus gauge;
    SoundStatus sound;
    std::vector<StatusItem> items;
    bool InPlace() const;  // the gauge and the sound in place, and no item a problem
};

// status of a simulator folder ("" the current one).
StatusReport Status(const std::string& folder);
// Its first two parts alone.
GaugeStatus StatusOfGauge(const std::string& folder);
SoundStatus StatusOfSound(const std::string& folder);
