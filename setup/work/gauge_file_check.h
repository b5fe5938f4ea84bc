// Whether a file is this gauge module: a 32-bit DLL whose export directory
// names VELK_Trim_Sound.gau and exports ImportTable and Linkage.
#pragma once

#include <string>

// Where the simulator loads it from, in its folder.
constexpr const char GAUGE_PATH[] = "Gauges\\VELK_Trim_Sound.gau";

bool IsTrimGaugeModule(const std::string& path, std::string* problem);

// Whether the gauge can show on a panel once it is put there: the simulator
// folder the panel is in (the one holding the Aircraft folder above it)
// holds this gauge's module. A panel outside any simulator folder (a panel
// builder's copy) passes. False with *module, its path, and *problem:
// "missing", "not this gauge (...)".
bool PanelCanShowGauge(const std::string& panel, std::string* module, std::string* problem);
