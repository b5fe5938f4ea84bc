// The simulator's main window, which modules find by class.
#pragma once

#include <windows.h>

constexpr const char HOST_WINDOW_CLASS[] = "FS98MAIN";

// False and no window when there is no display.
bool HostCreateMainWindow();
void HostDestroyMainWindow();
HWND HostMainWindow();
