// The words for what add, remove, remove --all and uninstall did, for a
// gauge in a window that starts closed, and for a panel's gauge in the
// window's list: one list of findings for both
// faces, which show it each in its own way (a stream a line, or the log).
#pragma once

#include "setup/words/finding_words.h"
#include "setup/work/panels/bitmap_spot.h"
#include "setup/work/panels/panel_cfg.h"
#include "setup/work/panels/panel_list.h"

#include <string>
#include <vector>

struct GaugeRemoval;
struct PanelChange;

// Where the words go: the advice that fits it, its command or its check box.
enum class Face { Console, Window };

// A gauge in section, which starts closed, and what to do: move it to
// mainWindow, the window flown with, or ("" or section itself) open it in
// flight. windowGiven: add was told the window, so the move leaves that out.
std::string StartsClosedWords(const std::string& section, const std::string& title, const std::string& mainWindow,
                              const std::string& mainTitle, Face face, bool windowGiven = false);

Findings PanelChangeWords(const PanelChange& change, Face face);
Findings GaugeRemovalWords(const GaugeRemoval& removal);

// "cannot read it: access denied", "not a text file (it holds NUL bytes); nothing changed".
std::string PanelUnreadableWords(const PanelUnreadable& why);
// "a UTF-8 byte-order mark (the bytes EF BB BF) starts line 1, ...": the
// mark, where it is and what to do, as every face says it.
std::string ByteOrderMarkWords(const PanelByteOrderMark& mark);
// What becomes of the alias, after "alias=VALUE " (Loop, NamesNoPanel) or
// alone (Unreadable): "names no panel (no Aircraft\Cessna 172\Panel)".
std::string AliasTroubleWords(const AliasTrouble& trouble);
// The finding that says so, as add, remove and status say it: about the
// target when it cannot be read, else about the alias.
Finding AliasTroubleFinding(const AliasTrouble& trouble);

// The gauge numbers a window lacks as both faces list them: "03 to 999998,
// 05", the first few runs only, so that a panel with gauge999999= costs one
// short line.
std::string GaugeGapWords(const std::vector<PanelGaugeGap>& gaps);
// Why a picture's darkest spot was not looked for: "not a BMP file".
std::string PictureProblemWords(const PictureProblem& problem);
// What the window's panel list says of a panel's gauge, in its second
// column; shownTrouble and sharedName are the alias's paths and the shared
// panel's name as the list shows them.
std::string PanelColumnWords(const AircraftPanel& panel, const AliasTrouble& shownTrouble, const std::string& sharedName);
