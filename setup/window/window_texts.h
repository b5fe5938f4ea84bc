// The window's own words that its dialog resource cannot hold: the list's
// column heads, the volume label the code writes as the slider moves, and
// the prompts of the Choose sound... and Folder... dialogs, in each language.
#pragma once

#include "setup/work/language.h"

#include <string>

enum class WindowText {
    PanelColumn,
    GaugeColumn,
    SharedColumn,
    VolumeLabel,   // before the percent: "&Volume: "
    SoundTitle,    // the file dialog's title
    SoundFilter,   // its filter, each part ended by '|'
    FolderPrompt,  // above the folder tree
};

const wchar_t* WindowTextIn(Language language, WindowText text);
// In the program's language.
std::wstring WindowWide(WindowText text);
// In the ANSI code page, for the ...A dialogs; the filter's '|' become NULs.
std::string WindowAnsi(WindowText text);
