// panel.cfg as text: its lines, sections and gauge lines, and the edits
// that add or take out the trim sound gauge, leaving every other byte as it
// was. Names of sections and keys match as the simulator reads them:
// without regard to case or to spaces around "=".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One line of the file: [begin, end) is its text, [end, next) its line ending
// (empty on a last line without one). lineNumber counts from 1.
struct PanelLine {
    size_t begin;
    size_t end;
    size_t next;
    int lineNumber;
};

struct PanelGauge {
    PanelLine line;
    int number;        // NN of gaugeNN
    std::string text;  // the whole line as written
    bool isTrimGauge;  // it places VELK_Trim_Sound
};

struct PanelSection {
    std::string name;  // between the brackets, as written
    int window;        // NN of [WindowNN], or -1 for other sections
    PanelLine header;
    PanelLine lastSetting;  // the last key=value line, else the header
    std::vector<PanelGauge> gauges;
    std::string bitmap;  // the value of file=, if any
    std::string ident;   // the value of ident=, if any
    int visible = -1;    // visible=: 1 starts open, 0 starts closed, -1 not said
    bool virtualCockpit = false;  // [VCockpitNN]: a virtual cockpit's surface, not a window
    std::string title;  // a window's title from [Window Titles] (WindowNN=), as the pilot knows it; "" none
};

const char TRIM_GAUGE_NAME[] = "VELK_Trim_Sound";

// gaugeNN and WindowNN are read with at most this many digits: a longer
// key is no gauge line.
constexpr int PANEL_NUMBER_DIGITS = 6;
constexpr int PANEL_GAUGE_MOST = 999999;

std::vector<PanelLine> PanelCfgLines(const std::string& text);

// A UTF-8 byte-order mark (EF BB BF) in the file: the line of the first one
// (0 when there is none) and whether it starts that line. The simulator's
// reading of one is unknown: a section behind it may not count as one.
struct PanelByteOrderMark {
    int line = 0;
    bool startsLine = false;
};
PanelByteOrderMark PanelCfgByteOrderMark(const std::string& text);
std::vector<PanelSection> PanelCfgSections(const std::string& text);

// The value of alias= in [fltsim] (without a comment), or "": the panel of
// another aircraft that this one uses, relative to the Aircraft folder.
std::string PanelCfgAlias(const std::string& text);

// The first window section named [WindowNN], or nullptr.
const PanelSection* PanelCfgWindow(const std::vector<PanelSection>& sections, int window);

// Why add's default window is the one it is.
enum class WindowChoice {
    MainPanel,  // its ident= is MAIN_PANEL (or 0)
    FirstOpen,  // no main panel: the first that starts open (visible=1)
    Window00,   // none starts open: [Window00]
    First,      // not even that: the first window section
};
// The window the pilot flies with, where add puts the gauge without
// --window, or nullptr when there is no window section.
const PanelSection* PanelCfgMainWindow(const std::vector<PanelSection>& sections, WindowChoice* why);

// Whether the panel has [VCockpitNN] sections.
bool PanelCfgHasVirtualCockpit(const std::vector<PanelSection>& sections);


// A run of gauge numbers a section lacks, first to last.
struct PanelGaugeGap {
    int first;
    int last;
};

// The runs of gauge numbers from 0 up to the highest that the section
// lacks, in order: one run however many numbers it spans, so that a
// gauge999999= costs one run, not a million numbers.
std::vector<PanelGaugeGap> PanelCfgGaugeGaps(const PanelSection& section);

// The line "gaugeNN=VELK_Trim_Sound, X, Y" with NN one above the section's
// highest gauge number, or, past PANEL_GAUGE_MOST, its first free one.
std::string PanelCfgTrimGaugeLine(const PanelSection& section, int x, int y);

// The text with that line put right after the section's last gauge line
// (or its last setting), ending as its neighbours do; *lineNumber receives
// the new line's number.
std::string PanelCfgAddLine(const std::string& text, const PanelSection& section, const std::string& line,
                            int* lineNumber);

// The text without every window section's lines that place the trim gauge.
std::string PanelCfgRemoveTrimGauge(const std::string& text, const std::vector<PanelSection>& sections);
