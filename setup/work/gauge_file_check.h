// Whether a file is this gauge module: a 32-bit DLL whose export directory
// names VELK_Trim_Sound.gau and exports ImportTable and Linkage.
#pragma once

#include <string>

// Where the simulator loads it from, in its folder.
constexpr const char GAUGE_PATH[] = "Gauges\\VELK_Trim_Sound.gau";

bool IsTrimGaugeModule(const std::string& path, std::string* problem);
