// The routines the simulator calls through the gauge header.
#pragma once

#include <windows.h>

DWORD __stdcall GaugeQuery();
DWORD __stdcall GaugeInstall(DWORD installArgument);
DWORD __stdcall GaugeInitialize();
DWORD __stdcall GaugeUpdate();
DWORD __stdcall GaugeGenerate(DWORD argument);
DWORD __stdcall GaugeDraw();
DWORD __stdcall GaugeKill();
