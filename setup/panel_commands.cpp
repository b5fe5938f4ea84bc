// The add and remove commands: which panel.cfg the user means, what the
// edit does, and what the user is told; AddGauge and RemoveGauge are the
// work the window shares.
#include "bitmap_spot.h"
#include "commands.h"
#include "file_replace.h"
#include "folder_list.h"
#include "panel_cfg.h"
#include "panel_list.h"
#include "sim_folder.h"
#include "work.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns the add and remove command lines into edits of one panel.cfg. Both commands parse their
// arguments, look for PANEL in the current folder and then in the simulator folder, and hand it to
// AddGauge or RemoveGauge, which read the file, parse it into sections, build the whole edited
// text in memory and let WritePanel replace the file once. Outcomes gather in one Said that the
// command prints at the end, while command line errors go straight to stderr through Usage. Either
// edit leaves the file alone and returns 0 when there is nothing to do.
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

// Returns 2, the status for a bad command line, so that a caller can report and leave in one
// statement. It prints directly because the commands call it before they have a Said.
int Usage(const char* command, const std::string& problem)
{
    std::fprintf(stderr, "VELK_Trim_Sound_Setup %s: %s; see VELK_Trim_Sound_Setup %s --help\n", command,
                 problem.c_str(), command);
    return 2;
}

// A number of at most four digits, or -1.
int SmallNumber(const std::string& text)
{
    // The digit test rejects signs and spaces, so -1 cannot be mistaken for a typed value, and
    // four digits keep atoi at 9999 or below. "007" gives 7; "-5", "1 2" and "12345" give -1.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::atoi(text.c_str());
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
    // A drive colon or a leading backslash marks a path to use as it stands; another name is taken
    // from the panel.cfg's own folder. Reading bitmap[0] relies on the empty case having returned
    // above.
    const bool absolute = section.bitmap.find(':') != std::string::npos || section.bitmap[0] == '\\';
    const std::string bitmap = absolute ? section.bitmap : JoinPath(FolderOf(panelPath), section.bitmap);
    std::string problem;
    // An unreadable picture does not stop the add: the corner is used, whatever DarkestSpot left
    // in x and y is dropped, and the reason goes into where for the final message.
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
                std::string* backup, Said& said)
{
    std::string problem;
    // Asked first, so that a file that cannot be written is refused before ReplaceWithBackup is
    // called at all.
    if (!FileCanBeWritten(path, &problem)) {
        said.Err(path + ": cannot be changed: " + problem + "; nothing changed");
        return false;
    }
    if (!ReplaceWithBackup(path, original, edited, backup, &problem)) {
        said.Err(path + ": " + problem + "; nothing changed");
        return false;
    }
    return true;
}

// A relative PANEL that is not in the current folder is looked for in the
// simulator folder the program chose (its own), which is then named.
std::string PanelInSimulatorFolder(const std::string& panel, Said& said)
{
    // panel[0] needs a name that is not empty; both commands refuse an empty PANEL before they
    // call this.
    const bool relative = panel.find(':') == std::string::npos && panel[0] != '\\' && panel[0] != '/';
    if (!relative || IsFile(panel) || IsFolder(panel))
        return panel;
    const std::string folder = ConsoleSimulatorFolder();
    const std::string there = JoinPath(folder, panel);
    if (folder.empty() || !(IsFile(there) || IsFolder(there)))
        return panel;
    said.Out(UsingFolderLine(folder));
    return there;
}

// More than one PANEL is most often one name with a space in it, which the
// command line split in two.
int SplitName(const char* command, const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return Usage(command, "one PANEL only; a name with spaces goes in quotes: VELK_Trim_Sound_Setup " +
                              std::string(command) + " \"" + joined + "\"");
}

// The first window line that places the gauge, or nullptr.
const PanelGauge* PlacedTrimGauge(const std::vector<PanelSection>& sections, const PanelSection** where)
{
    for (const PanelSection& section : sections) {
        // A negative window marks a section that is not a window's; gauge lines there do not
        // count.
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            // Both pointers lead into the caller's sections, so they hold only while that vector
            // lives unchanged; *where is set only on a find.
            if (gauge.isTrimGauge) {
                *where = &section;
                return &gauge;
            }
        }
    }
    return nullptr;
}

} // namespace

// Returns 0 when the gauge is on the panel afterwards, whether added now or there before, and 1
// with the reason in said otherwise. The checks come before the edit, so the returns above
// WritePanel leave the file untouched.
int AddGauge(const std::string& panel, const GaugePlacement& placement, Said& said)
{
    std::string named;
    SharedPanel shared;
    if (!FindPanelCfg(panel, &named, said) || !ReadSharedPanel(named, &shared, said))
        return 1;
    const std::string& path = shared.path;
    const std::string& text = shared.text;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    const PanelSection* placedIn = nullptr;
    // Any window counts, not just the one asked for: with the gauge in [Window00], --window 01
    // changes nothing and returns 0.
    if (const PanelGauge* placed = PlacedTrimGauge(sections, &placedIn)) {
        said.Out(path + " line " + std::to_string(placed->line.lineNumber) + ": [" + placedIn->name +
                 "] already has the gauge (" + placed->text + "); nothing changed");
        return 0;
    }
    const PanelSection* section = PanelCfgWindow(sections, placement.window);
    if (section == nullptr) {
        std::string windows;
        for (const PanelSection& s : sections) {
            if (s.window >= 0)
                windows += (windows.empty() ? "" : ", ") + ("[" + s.name + "]");
        }
        said.Err(path + ": no " + WindowName(placement.window) + " section (" +
                 (windows.empty() ? "it has no window sections" : "its windows: ") + windows + "); nothing changed");
        return 1;
    }
    int x = placement.x;
    int y = placement.y;
    std::string where = "where --at put it";
    if (!placement.chosen)
        ChoosePlace(path, *section, &x, &y, &where);
    const std::string line = PanelCfgTrimGaugeLine(*section, x, y);
    int lineNumber = 0;
    const std::string edited = PanelCfgAddLine(text, *section, line, &lineNumber);
    std::string backup;
    if (!WritePanel(path, text, edited, &backup, said))
        return 1;
    said.Out(path + " line " + std::to_string(lineNumber) + ": added " + line + " to [" + section->name + "], " +
             where);
    said.Out(backup + ": the file as it was");
    // Looks at the section as it was before the add. A gap is only a warning: the gauge has been
    // written, so the status stays 0.
    const std::vector<int> gaps = PanelCfgGaugeGaps(*section);
    if (!gaps.empty()) {
        std::string list;
        for (int gap : gaps) {
            char number[16];
            // The list follows straight on the word gauge, so gaps 2 and 5 read "has no gauge02,
            // 05".
            std::snprintf(number, sizeof number, "%s%02d", list.empty() ? "" : ", ", gap);
            list += number;
        }
        said.Err(path + ": warning: [" + section->name + "] has no gauge" + list +
                 "; the simulator may stop reading a window's gauges at a gap, "
                 "so renumber its gauges if this one does not show");
    }
    said.Out("Load the aircraft again to see the gauge.");
    return 0;
}

// Removes the lines from all windows in one write. The messages are gathered first from the parsed
// sections and handed to said only once WritePanel succeeds, so a failed write does not claim a
// removal.
int RemoveGauge(const std::string& panel, Said& said)
{
    std::string named;
    SharedPanel shared;
    if (!FindPanelCfg(panel, &named, said) || !ReadSharedPanel(named, &shared, said))
        return 1;
    const std::string& path = shared.path;
    const std::string& text = shared.text;
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    std::vector<std::string> removed;
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            // Line numbers are those of the file before the edit: two gauge lines at 12 and 13 are
            // reported as 12 and 13, although taking out the first moves the second up.
            if (gauge.isTrimGauge)
                removed.push_back(path + " line " + std::to_string(gauge.line.lineNumber) + ": removed " + gauge.text +
                                  " from [" + section.name + "]");
        }
    }
    if (removed.empty()) {
        said.Out(path + ": no window has the gauge; nothing changed");
        return 0;
    }
    std::string backup;
    if (!WritePanel(path, text, PanelCfgRemoveTrimGauge(text, sections), &backup, said))
        return 1;
    for (const std::string& line : removed)
        said.Out(line);
    said.Out(backup + ": the file as it was");
    said.Out("Load the aircraft again to see the change.");
    return 0;
}

int AddCommand(int argc, char** argv)
{
    std::vector<std::string> names;
    GaugePlacement placement;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(ADD_HELP, stdout);
            return 0;
        }
        if (arg == "--window") {
            // The next argument is taken as the value whatever it looks like, so --window --help
            // is an error and not a request for help. The end of the arguments is tested before
            // argv[i] is read.
            if (++i == argc || (placement.window = SmallNumber(argv[i])) < 0)
                return Usage("add", "--window needs a window number, such as 00 or 1");
        } else if (arg == "--at") {
            // A missing value becomes an empty string, which fails like a malformed one. "12,340"
            // gives x 12 and y 340; "12" has no comma, so y is -1 and the place is refused.
            const std::string place = ++i < argc ? argv[i] : "";
            const size_t comma = place.find(',');
            placement.x = SmallNumber(place.substr(0, comma));
            placement.y = comma == std::string::npos ? -1 : SmallNumber(place.substr(comma + 1));
            if (placement.x < 0 || placement.y < 0)
                return Usage("add", "--at needs a place in pixels, such as 12,340");
            placement.chosen = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("add", "no option " + arg);
        } else {
            names.push_back(arg);
        }
    }
    if (names.size() > 1)
        return SplitName("add", names);
    const std::string panel = names.empty() ? "" : names[0];
    if (panel.empty())
        return Usage("add", "name the panel.cfg or the aircraft folder");
    Said said;
    // The argument is worked out before AddGauge starts, so the line naming the simulator folder
    // comes first in said.
    const int code = AddGauge(PanelInSimulatorFolder(panel, said), placement, said);
    PrintSaid(said);
    return code;
}

int RemoveCommand(int argc, char** argv)
{
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(REMOVE_HELP, stdout);
            return 0;
        }
        if (!arg.empty() && arg[0] == '-')
            return Usage("remove", "no option " + arg);
        names.push_back(arg);
    }
    if (names.size() > 1)
        return SplitName("remove", names);
    // Covers both no PANEL at all and an empty one given as "".
    const std::string panel = names.empty() ? "" : names[0];
    if (panel.empty())
        return Usage("remove", "name the panel.cfg or the aircraft folder");
    Said said;
    const int code = RemoveGauge(PanelInSimulatorFolder(panel, said), said);
    PrintSaid(said);
    return code;
}
