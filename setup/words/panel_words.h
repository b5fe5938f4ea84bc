// The words for what add, remove, remove --all and uninstall did, and for a
// gauge in a window that starts closed: one list of findings for both
// faces, which show it each in its own way (a stream a line, or the log).
#pragma once

#include "setup/work/findings.h"

#include <string>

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
