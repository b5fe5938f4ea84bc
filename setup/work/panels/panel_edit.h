// add and remove's answers as values: what each did to which panel.cfg,
// the line, the window, the backup, or why it did nothing. The faces word
// them; the work never does.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/panels/bitmap_spot.h"
#include "setup/work/panels/panel_cfg.h"
#include "setup/work/panels/panel_list.h"

#include <string>
#include <vector>

// Where add puts the gauge: a window (unless `windowGiven`, the one the
// pilot flies with) and, unless `chosen`, the darkest spot of that window's
// picture.
struct GaugePlacement {
    bool windowGiven = false;
    int window = 0;
    bool chosen = false;
    int x = 0;
    int y = 0;
};

enum class PanelOutcome {
    Added,
    AlreadyThere,         // a window has the gauge: nothing changed
    Removed,
    NotThere,             // no window has it: nothing changed
    NoSuchWindow,         // --window names a window the panel lacks
    NoWindows,            // the panel has no window section
    OnlyVirtualCockpits,  // only [VCockpitNN] sections, where this gauge does not go
    NotFound,             // PANEL names no panel.cfg, or one that cannot be read: see lookup
    CannotBeChanged,      // the file may not be written: problem
    WriteFailed,          // writing it failed: problem
};

// How add chose the spot of the gauge in its window.
enum class SpotChoice {
    Chosen,             // --at
    DarkestSpot,        // on the darkest spot of picture
    NoPicture,          // at 0, 0: the window names no file=
    PictureUnreadable,  // at 0, 0: picture cannot be read, for pictureProblem
};

struct RemovedGauge {
    int line;             // its line before the removal
    std::string section;  // its window, as written
    std::string text;     // the line as it was
    std::string title;    // its window's title from [Window Titles], "" none
};

struct PanelChange {
    PanelOutcome outcome = PanelOutcome::NotFound;
    PanelLookup lookup;     // finding the panel: the aliases followed, or why there is none
    std::string file;       // the panel.cfg that holds the windows
    std::string backup;     // the backup this change made ("" when the one there was kept or none was needed)
    FileProblem problem;    // CannotBeChanged, WriteFailed

    // Added and AlreadyThere: the gauge line, its line number and window.
    int line = 0;
    std::string section;
    std::string gaugeLine;
    bool startsClosed = false;  // that window starts closed (visible=0)
    std::string mainWindow;     // the window add picks without --window, when it is another one
    std::string sectionTitle;   // the titles of those two from [Window Titles], "" none
    std::string mainWindowTitle;

    // Added: how the window and the spot were chosen, and the gauge numbers the window skips.
    WindowChoice chosenBy = WindowChoice::MainPanel;
    bool windowGiven = false;
    SpotChoice spot = SpotChoice::Chosen;
    std::string picture;
    PictureProblem pictureProblem;
    std::vector<PanelGaugeGap> gaps;

    // Removed.
    std::vector<RemovedGauge> removed;

    // NoSuchWindow, OnlyVirtualCockpits: the window asked for and the sections there are.
    int window = 0;
    std::vector<std::string> windows;
    std::vector<std::string> virtualCockpits;

    // True when the panel is as the command wants it.
    bool Succeeded() const
    {
        return outcome == PanelOutcome::Added || outcome == PanelOutcome::AlreadyThere ||
               outcome == PanelOutcome::Removed || outcome == PanelOutcome::NotThere;
    }
};

// PANEL: a panel.cfg, a Panel folder or an aircraft folder; a panel that
// shares another's through [fltsim] alias= changes that one.
PanelChange AddGauge(const std::string& panel, const GaugePlacement& placement);
PanelChange RemoveGauge(const std::string& panel);
