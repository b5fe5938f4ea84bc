// The setup window's frame: what the window holds beside its panes (the
// folder and what status says of the gauge and the sound), and how it
// works for each pane: a dialog procedure that hands each message to its
// pane, Choose folder... and Run as administrator.
#pragma once

namespace setup_window {

// The folder, gauge and sound lines, then every pane, as the state says.
void ShowStatus();

} // namespace setup_window
