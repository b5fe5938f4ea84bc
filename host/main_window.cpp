// The simulator's main window, of class FS98MAIN, which modules find by class.
#include "host/main_window.h"

namespace {

HWND mainWindow = nullptr;

}  // namespace

bool HostCreateMainWindow()
{
    if (mainWindow)
        return true;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HOST_WINDOW_CLASS;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    mainWindow = CreateWindowA(HOST_WINDOW_CLASS, "Panel host", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               320, 120, nullptr, nullptr, instance, nullptr);
    return mainWindow != nullptr;
}

void HostDestroyMainWindow()
{
    if (mainWindow)
        DestroyWindow(mainWindow);
    mainWindow = nullptr;
}

HWND HostMainWindow()
{
    return mainWindow;
}
