// Whether a file is this gauge module: a 32-bit DLL whose export directory
// names VELK_Trim_Sound.gau and exports ImportTable and Linkage.
#pragma once

#include "image_exports/image_exports.h"

#include <string>

// Where the simulator loads it from, in its folder.
constexpr const char GAUGE_PATH[] = "Gauges\\VELK_Trim_Sound.gau";

// Why a file is not this gauge module.
enum class ModuleRefusal {
    None,
    Missing,           // no file there (PanelCanShowGauge)
    NotWindowsModule,  // not a Windows module at all
    CannotLoad,        // the platform would not map it: error
    Damaged,           // its export directory is damaged: damage, NONE when the module's name lies outside it
    NotGaugeModule,    // not a DLL exporting ImportTable and Linkage
    OtherGaugeModule,  // another gauge module: name
};
struct ModuleProblem {
    ModuleRefusal refusal = ModuleRefusal::None;
    unsigned long error = 0;
    ImageDamage damage = ImageDamage::NONE;  // as the export reader found it
    std::string name;
};

bool IsTrimGaugeModule(const std::string& path, ModuleProblem* problem);

// Whether the gauge can show on a panel once it is put there: the simulator
// folder the panel is in (the one holding the Aircraft folder above it)
// holds this gauge's module. A panel outside any simulator folder (a panel
// builder's copy) passes. False with *module, its path, and *problem.
bool PanelCanShowGauge(const std::string& panel, std::string* module, ModuleProblem* problem);
