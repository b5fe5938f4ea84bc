// The gauge routines the simulator calls, and their calls back into it.
#include "gauge/gauge_routines.h"

#include <cstdint>

#include "gauge/gauge_records.h"
#include "sound/sound_cue.h"
#include "watcher/trim_watcher.h"

namespace {

// The host's services, by their index in its table.
enum : int {
    SERVICE_QUERY_ELEMENT = 24,
    SERVICE_INSTALL_ELEMENT = 25,
    SERVICE_UPDATE_ELEMENT = 27,
    SERVICE_GENERATE_ELEMENT = 28,
    SERVICE_DRAW_ELEMENT = 29,
    SERVICE_KILL_ELEMENT = 31,
    SERVICE_INSTALL_MOUSE = 32,
    SERVICE_INITIALIZE_MOUSE = 33,
    SERVICE_KILL_MOUSE = 34,
    SERVICE_INITIALIZE_VARIABLE = 38,
    SERVICE_REFRESH_VARIABLE = 40,
};

// The argument types at the call site form the service's function type. Under stdcall the service
// removes its own arguments, so a call with one word too many or too few would leave the stack
// pointer wrong. The table pointer is null until the host stores it, so no call may come before
// that.
template <typename... Args>
DWORD CallService(int index, Args... args)
{
    using Service = DWORD(__stdcall*)(Args...);
    return reinterpret_cast<Service>(ImportTable.hostServiceTable[index])(args...);
}

}  // namespace

DWORD __stdcall GaugeQuery()
{
    return CallService(SERVICE_QUERY_ELEMENT, *GaugeHeader.rootElement);
}

// The trim is registered and refreshed before TrimWatcherBaseline, so the watcher starts from the
// host's trim and not from the record's initial 0.0. The tick is only registered here; GaugeUpdate
// reads it first.
DWORD __stdcall GaugeInstall(DWORD installArgument)
{
    CallService(SERVICE_INITIALIZE_VARIABLE, &trimVar);
    CallService(SERVICE_INITIALIZE_VARIABLE, &tickVar);
    CallService(SERVICE_REFRESH_VARIABLE, &trimVar);
    TrimWatcherBaseline(trimVar.value);
    CallService(SERVICE_INSTALL_ELEMENT, rootElementCell, installArgument);
    // The host has just stored its record's address in the element.
    const DWORD hostRecordPlus4 = DWORD(reinterpret_cast<uintptr_t>(ImageElement.hostRecord) + 4);
    // Needs the element installed first: before that hostRecord is null and the argument would
    // come out as 4.
    CallService(SERVICE_INSTALL_MOUSE, &MouseAreaList[0], &GaugeHeader, hostRecordPlus4);
    CallService(SERVICE_INITIALIZE_MOUSE, &MouseAreaList[0], &GaugeHeader);
    SoundCueOpenDevice();
    SoundCueLoad();
    return 0;
}

DWORD __stdcall GaugeInitialize()
{
    return 0;
}

DWORD __stdcall GaugeUpdate()
{
    // Both variables are refreshed before the watcher runs, so it compares a trim and a tick of
    // the same update.
    CallService(SERVICE_REFRESH_VARIABLE, &trimVar);
    CallService(SERVICE_REFRESH_VARIABLE, &tickVar);
    CallService(SERVICE_UPDATE_ELEMENT, rootElementCell);
    TrimWatcherUpdate(trimVar.value, tickVar.value);
    return 0;
}

DWORD __stdcall GaugeGenerate(DWORD argument)
{
    return CallService(SERVICE_GENERATE_ELEMENT, rootElementCell, argument);
}

DWORD __stdcall GaugeDraw()
{
    return CallService(SERVICE_DRAW_ELEMENT, rootElementCell);
}

DWORD __stdcall GaugeKill()
{
    // Mouse areas go before the element, the reverse of the order in GaugeInstall.
    CallService(SERVICE_KILL_MOUSE, &MouseAreaList[0], &GaugeHeader);
    CallService(SERVICE_KILL_ELEMENT, rootElementCell);
    SoundCueClose();
    return 0;
}
