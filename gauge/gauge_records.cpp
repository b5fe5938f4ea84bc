// The records the simulator reads from the module: Linkage, ImportTable, the
// gauge header and its element, the mouse areas and the two variables.
#include "gauge/gauge_records.h"

#include "gauge/gauge_routines.h"

// All records are constant-initialised: the loader only relocates their
// addresses, and no code runs at load. They stay writable because the host
// owns some of their words.
static constinit char gaugeName[] = "VELK_Trim_Sound by its authors";
static_assert(sizeof gaugeName == 30 + 1);

extern "C" {
constinit LinkageRecord Linkage = {0x00000013, ModuleInit, ModuleInit, {}, &GaugeHeader, 0};
constinit ImportTableRecord ImportTable = {0x0000000F, nullptr, {}};
}

constinit GaugeHeaderRecord GaugeHeader = {
    610,
    gaugeName,
    &rootElementCell,
    GaugeQuery,
    GaugeInstall,
    GaugeInitialize,
    GaugeUpdate,
    GaugeGenerate,
    GaugeDraw,
    GaugeKill,
    0,
    10,
    {},
};

constinit ImageElementRecord* rootElementCell = &ImageElement;

constinit ImageElementRecord ImageElement = {0, 2, {}, &GaugeHeader, {}, 0x00000011, {}, nullptr, {}};

// Three entries that name no routine: the gauge reacts to no mouse action.
constinit MouseAreaRecord MouseAreaList[3] = {
    {1, {}, 0xFFFFFFFF, {}},
    {3, {}, 0xFFFFFFFF, {}},
    {0, {}, 0xFFFFFFFF, {}},
};

constinit HostVariable trimVar = {TRIM_TOKEN, {}, 0.0, {}};
constinit HostVariable tickVar = {TICK_TOKEN, {}, 0.0, {}};

void __stdcall ModuleInit()
{
}
