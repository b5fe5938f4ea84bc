// The panel list: every aircraft panel of the simulator folder, a row
// each, its check box saying whether the gauge is on it; checking one adds
// the gauge, clearing one or Take it off every panel removes it.
#pragma once

#include <windows.h>

namespace setup_window {

// Its columns and check boxes, once the dialog is made.
void StartPanelList(HWND dialog);
// The folder's panels read and listed anew.
void FillPanels();
// Said once for the folder: the panels whose gauge starts closed.
void LogPanelsThatStartClosed();
// A check box the user changed (item: its row), after the list's own handling.
void PanelChecked(int item, bool checked);
// Take it off every panel.
void TakeOffEveryPanel();

} // namespace setup_window
