// The add and remove commands: which panel.cfg the user means, what the
// edit does, and what the user is told.
#include "bitmap_spot.h"
#include "commands.h"
#include "file_replace.h"
#include "folder_list.h"
#include "panel_cfg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char ADD_HELP[] =
    "VELK_Trim_Sound_Setup add PANEL [--window NN] [--at X,Y]\n"
    "\n"
    "Puts the trim sound gauge on an aircraft's panel: adds the line\n"
    "    gaugeNN=VELK_Trim_Sound, X, Y\n"
    "to the panel's [WindowNN] section, after its last gauge line, with the\n"
    "next gauge number. Nothing else in the file changes.\n"
    "\n"
    "  PANEL        a panel.cfg, or an aircraft folder (its Panel\\panel.cfg)\n"
    "  --window NN  the window to put it on (default 00, the main panel)\n"
    "  --at X,Y     where it goes, in pixels of the window's background\n"
    "               picture; by default on the picture's darkest 10 x 10\n"
    "               spot, where the gauge's black square hides\n"
    "\n"
    "The file as it was is kept beside it as panel.cfg.bak (or .bak2, ...).\n"
    "Load the aircraft again to see the change.\n"
    "Exit status: 0 done or already there, 1 a problem, 2 a bad command line.\n";

const char REMOVE_HELP[] =
    "VELK_Trim_Sound_Setup remove PANEL\n"
    "\n"
    "Takes the trim sound gauge off an aircraft's panel: removes every\n"
    "gaugeNN=VELK_Trim_Sound line from its window sections. Nothing else in\n"
    "the file changes.\n"
    "\n"
    "  PANEL        a panel.cfg, or an aircraft folder (its Panel\\panel.cfg)\n"
    "\n"
    "The file as it was is kept beside it as panel.cfg.bak (or .bak2, ...).\n"
    "Exit status: 0 done or nothing to remove, 1 a problem, 2 a bad command line.\n";

int Usage(const char* command, const std::string& problem)
{
    std::fprintf(stderr, "VELK_Trim_Sound_Setup %s: %s; see VELK_Trim_Sound_Setup %s --help\n", command,
                 problem.c_str(), command);
    return 2;
}

// A number of at most four digits, or -1.
int SmallNumber(const std::string& text)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
}

// The panel.cfg that PANEL means; false after saying why there is none.
bool FindPanelCfg(const std::string& argument, std::string* path)
{
    if (IsFile(argument)) {
        *path = argument;
        return true;
    }
    if (!IsFolder(argument)) {
        std::fprintf(stderr, "%s: no such file or folder\n", argument.c_str());
        return false;
    }
    // The Panel folder itself, or an aircraft folder with one or more.
    if (IsFile(JoinPath(argument, "panel.cfg"))) {
        *path = JoinPath(argument, "panel.cfg");
        return true;
    }
    std::vector<std::string> panels;
    for (const std::string& folder : FolderEntries(argument, "Panel*", true)) {
        const std::string candidate = JoinPath(JoinPath(argument, folder), "panel.cfg");
        if (IsFile(candidate))
            panels.push_back(candidate);
    }
    if (panels.empty()) {
        std::fprintf(stderr, "%s: no Panel\\panel.cfg in this folder; name the panel.cfg itself\n", argument.c_str());
        return false;
    }
    if (panels.size() > 1) {
        std::fprintf(stderr, "%s: this aircraft has %d panels; name the one you mean:\n", argument.c_str(),
                     int(panels.size()));
        for (const std::string& panel : panels)
            std::fprintf(stderr, "    %s\n", panel.c_str());
        return false;
    }
    *path = panels[0];
    return true;
}

// Reads the panel.cfg whole; false after saying why it cannot be edited.
bool ReadPanelText(const std::string& path, std::string* text)
{
    std::string problem;
    if (!ReadWholeFile(path, text, &problem)) {
        std::fprintf(stderr, "%s: cannot read it: %s\n", path.c_str(), problem.c_str());
        return false;
    }
    if (text->find('\0') != std::string::npos) {
        std::fprintf(stderr, "%s: not a text file (it holds NUL bytes); nothing changed\n", path.c_str());
        return false;
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string WindowName(int window)
{
    char name[32];
    std::snprintf(name, sizeof name, "[Window%02d]", window);
    return name;
}

// Where the gauge goes without --at: the darkest spot of the window's
// background picture, else its top left corner.
void ChoosePlace(const std::string& panelPath, const PanelSection& section, int* x, int* y, std::string* where)
{
    *x = 0;
    *y = 0;
    if (section.bitmap.empty()) {
        *where = "at 0, 0: [" + section.name + "] names no background picture (file=)";
        return;
    }
    const bool absolute = section.bitmap.find(':') != std::string::npos || section.bitmap[0] == '\\';
    const std::string bitmap = absolute ? section.bitmap : JoinPath(FolderOf(panelPath), section.bitmap);
    std::string problem;
    if (!DarkestSpot(bitmap, x, y, &problem)) {
        *x = 0;
        *y = 0;
        *where = "at 0, 0: cannot read " + bitmap + ": " + problem;
        return;
    }
    *where = "on the darkest spot of " + bitmap;
}

// Backs up and replaces the panel.cfg; false after saying why not.
bool WritePanel(const std::string& path, const std::string& original, const std::string& edited,
                std::string* backup)
{
    std::string problem;
    if (!FileCanBeWritten(path, &problem)) {
        std::fprintf(stderr, "%s: cannot be changed: %s; nothing changed\n", path.c_str(), problem.c_str());
        return false;
    }
    if (!ReplaceWithBackup(path, original, edited, backup, &problem)) {
        std::fprintf(stderr, "%s: %s; nothing changed\n", path.c_str(), problem.c_str());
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

} // namespace

int AddCommand(int argc, char** argv)
{
    std::string panel;
    int window = 0;
    bool at = false;
    int x = 0;
    int y = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(ADD_HELP, stdout);
            return 0;
        }
        if (arg == "--window") {
            if (++i == argc || (window = SmallNumber(argv[i])) < 0)
                return Usage("add", "--window needs a window number, such as 00 or 1");
        } else if (arg == "--at") {
            const std::string place = ++i < argc ? argv[i] : "";
            const size_t comma = place.find(',');
            x = SmallNumber(place.substr(0, comma));
            y = comma == std::string::npos ? -1 : SmallNumber(place.substr(comma + 1));
            if (x < 0 || y < 0)
                return Usage("add", "--at needs a place in pixels, such as 12,340");
            at = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("add", "no option " + arg);
        } else if (panel.empty()) {
            panel = arg;
        } else {
            return Usage("add", "one PANEL only");
        }
    }
    if (panel.empty())
        return Usage("add", "name the panel.cfg or the aircraft folder");

    std::string path;
    std::string text;
    if (!FindPanelCfg(panel, &path) || !ReadPanelText(path, &text))
        return 1;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    const PanelSection* placedIn = nullptr;
    if (const PanelGauge* placed = PlacedTrimGauge(sections, &placedIn)) {
        std::printf("%s line %d: [%s] already has the gauge (%s); nothing changed\n", path.c_str(),
                    placed->line.lineNumber, placedIn->name.c_str(), placed->text.c_str());
        return 0;
    }
    const PanelSection* section = PanelCfgWindow(sections, window);
    if (section == nullptr) {
        std::string windows;
        for (const PanelSection& s : sections) {
            if (s.window >= 0)
                windows += (windows.empty() ? "" : ", ") + ("[" + s.name + "]");
        }
        std::fprintf(stderr, "%s: no %s section (%s%s); nothing changed\n", path.c_str(), WindowName(window).c_str(),
                     windows.empty() ? "it has no window sections" : "its windows: ", windows.c_str());
        return 1;
    }
    std::string where = "where --at put it";
    if (!at)
        ChoosePlace(path, *section, &x, &y, &where);
    const std::string line = PanelCfgTrimGaugeLine(*section, x, y);
    int lineNumber = 0;
    const std::string edited = PanelCfgAddLine(text, *section, line, &lineNumber);
    std::string backup;
    if (!WritePanel(path, text, edited, &backup))
        return 1;
    std::printf("%s line %d: added %s to [%s], %s\n", path.c_str(), lineNumber, line.c_str(), section->name.c_str(),
                where.c_str());
    std::printf("%s: the file as it was\n", backup.c_str());
    const std::vector<int> gaps = PanelCfgGaugeGaps(*section);
    if (!gaps.empty()) {
        std::string list;
        for (int gap : gaps) {
            char number[16];
            std::snprintf(number, sizeof number, "%s%02d", list.empty() ? "" : ", ", gap);
            list += number;
        }
        std::fprintf(stderr,
                     "%s: warning: [%s] has no gauge%s; the simulator may stop reading a window's gauges at a gap, "
                     "so renumber its gauges if this one does not show\n",
                     path.c_str(), section->name.c_str(), list.c_str());
    }
    std::printf("Load the aircraft again to see the gauge.\n");
    return 0;
}

int RemoveCommand(int argc, char** argv)
{
    std::string panel;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(REMOVE_HELP, stdout);
            return 0;
        }
        if (!arg.empty() && arg[0] == '-')
            return Usage("remove", "no option " + arg);
        if (!panel.empty())
            return Usage("remove", "one PANEL only");
        panel = arg;
    }
    if (panel.empty())
        return Usage("remove", "name the panel.cfg or the aircraft folder");

    std::string path;
    std::string text;
    if (!FindPanelCfg(panel, &path) || !ReadPanelText(path, &text))
        return 1;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    std::vector<std::string> removed;
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            if (gauge.isTrimGauge)
                removed.push_back(path + " line " + std::to_string(gauge.line.lineNumber) + ": removed " + gauge.text +
                                  " from [" + section.name + "]");
        }
    }
    if (removed.empty()) {
        std::printf("%s: no window has the gauge; nothing changed\n", path.c_str());
        return 0;
    }
    std::string backup;
    if (!WritePanel(path, text, PanelCfgRemoveTrimGauge(text, sections), &backup))
        return 1;
    for (const std::string& line : removed)
        std::printf("%s\n", line.c_str());
    std::printf("%s: the file as it was\n", backup.c_str());
    std::printf("Load the aircraft again to see the change.\n");
    return 0;
}
