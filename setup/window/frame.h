// The setup window's frame, as its panes call on it.
#pragma once

namespace setup_window {

// The folder, gauge and sound lines at the top, then the panel list and the
// sound pane, as the state says.
void ShowStatus();

} // namespace setup_window
