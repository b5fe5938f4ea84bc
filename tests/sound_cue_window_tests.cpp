// The sound cue and the simulator's main window: the device is bound to the
// FS98MAIN window, found by class across the whole desktop as other
// programs' windows are, so this program runs under that window's lock.
#include <gtest/gtest.h>

#include <windows.h>

#include "sound/sound_cue.h"
#include "sound_cue_support.h"

namespace {

// The window the device is bound to is the simulator's main window, when
// there is one.
TEST(SoundCueDevice, FindsTheSimulatorWindow)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = CUE_WINDOW_CLASS;
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window = CreateWindowA(CUE_WINDOW_CLASS, "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr) << "error " << GetLastError();

    ResetCueState();
    SoundCueOpenDevice();
    EXPECT_EQ(hostWindow, window);
    EXPECT_NE(device, nullptr);
    SoundCueClose();
    DestroyWindow(window);
    UnregisterClassA(CUE_WINDOW_CLASS, windowClass.hInstance);

    SoundCueOpenDevice();
    EXPECT_EQ(hostWindow, nullptr);
    EXPECT_NE(device, nullptr) << "a device without a window";
    SoundCueClose();
}

}  // namespace
