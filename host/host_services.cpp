// The services the host offers a module through the table it stores in
// ImportTable word 1: elements, mouse areas and variables, each recorded; any
// other entry ends the routine that called it. Also the variables they read.
#include "host/host_parts.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "host/call_thunk.h"

using namespace host_parts;

namespace {

// Services. Each records its call first, so that the log shows the call
// even when the service then refuses it.

void AddError(const char* text)
{
    activeHost->errors.push_back(activeHost->currentRoutine + " " + text);
}

// Ends the module routine in progress. Nothing with a destructor may be
// alive in the caller's frames: they are dropped, not unwound.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
[[noreturn]] void Fail(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (!activeHost || !hostCallFrame || hostCallFrame->thread != GetCurrentThreadId()) {
        // A call from outside any routine of ours: there is nothing to return to.
        fprintf(stderr, "panel_host: the module %s outside a gauge routine\n", text);
        ExitProcess(4);
    }
    AddError(text);
    HostCallAbort();
}

uint32_t Record(unsigned index, std::initializer_list<uint32_t> args, uint32_t result = 0)
{
    activeHost->services.push_back({index, args, result, activeHost->currentRoutine, activeHost->currentUpdate});
    return result;
}

uint32_t __stdcall ElementQuery(uint32_t element)
{
    return Record(24, {element}, activeHost->serviceResults[24]);
}

uint32_t __stdcall ElementInstall(uint32_t element, uint32_t argument)
{
    Record(25, {element, argument});
    if (!Accessible(element, (HOST_ELEMENT_RECORD_WORD + 1) * 4, true))
        Fail("gave service 25 a root element at 0x%08X that is not writable memory", element);
    reinterpret_cast<uint32_t*>(element)[HOST_ELEMENT_RECORD_WORD] = Address(activeHost->elementRecord);
    return 0;
}

uint32_t __stdcall ElementUpdate(uint32_t element)
{
    return Record(27, {element});
}

uint32_t __stdcall ElementGenerate(uint32_t element, uint32_t argument)
{
    return Record(28, {element, argument}, activeHost->serviceResults[28]);
}

uint32_t __stdcall ElementDraw(uint32_t element)
{
    return Record(29, {element}, activeHost->serviceResults[29]);
}

uint32_t __stdcall ElementKill(uint32_t element)
{
    return Record(31, {element});
}

uint32_t __stdcall MouseAreasInstall(uint32_t list, uint32_t header, uint32_t area)
{
    return Record(32, {list, header, area});
}

uint32_t __stdcall MouseAreasActivate(uint32_t list, uint32_t header)
{
    return Record(33, {list, header});
}

uint32_t __stdcall MouseAreasKill(uint32_t list, uint32_t header)
{
    return Record(34, {list, header});
}

void NoteOnce(const std::string& note)
{
    for (const std::string& n : activeHost->notes)
        if (n == note)
            return;
    activeHost->notes.push_back(note);
}

uint32_t __stdcall VariableRegister(uint32_t record)
{
    Record(38, {record});
    if (!Accessible(record, 4, false))
        Fail("gave service 38 a variable record at 0x%08X that is not readable memory", record);
    activeHost->variableRecords.push_back(record);
    return 0;
}

void RefreshVariable(uint32_t record)
{
    PanelHost& host = *activeHost;
    uint32_t token = *reinterpret_cast<const uint32_t*>(record);
    bool registered = false;
    for (uint32_t r : host.variableRecords)
        registered = registered || r == record;
    if (!registered)
        NoteOnce(Format("%s refreshed the variable record at 0x%08X without registering it (service 38)",
                        host.currentRoutine.c_str(), record));
    if (!host.variables.count(token))
        NoteOnce(Format("the host knows no variable with token %u; it reads 0", token));
    double value = host.Variable(token);
    memcpy(reinterpret_cast<BYTE*>(record) + HOST_VALUE_OFFSET, &value, sizeof value);
}

uint32_t __stdcall VariableRefresh(uint32_t record)
{
    Record(40, {record});
    if (!Accessible(record, HOST_VALUE_OFFSET + sizeof(double), true))
        Fail("gave service 40 a variable record at 0x%08X that is not writable memory", record);
    RefreshVariable(record);
    return 0;
}

template <unsigned I>
uint32_t __stdcall Unoffered()
{
    Fail("called service %u, which this host does not offer", I);
}

template <size_t... I>
std::array<void*, sizeof...(I)> UnofferedTable(std::index_sequence<I...>)
{
    return {reinterpret_cast<void*>(&Unoffered<I>)...};
}

std::array<void*, HOST_SERVICE_COUNT> MakeServiceTable()
{
    auto table = UnofferedTable(std::make_index_sequence<HOST_SERVICE_COUNT>());
    table[24] = reinterpret_cast<void*>(&ElementQuery);
    table[25] = reinterpret_cast<void*>(&ElementInstall);
    table[27] = reinterpret_cast<void*>(&ElementUpdate);
    table[28] = reinterpret_cast<void*>(&ElementGenerate);
    table[29] = reinterpret_cast<void*>(&ElementDraw);
    table[31] = reinterpret_cast<void*>(&ElementKill);
    table[32] = reinterpret_cast<void*>(&MouseAreasInstall);
    table[33] = reinterpret_cast<void*>(&MouseAreasActivate);
    table[34] = reinterpret_cast<void*>(&MouseAreasKill);
    table[38] = reinterpret_cast<void*>(&VariableRegister);
    table[40] = reinterpret_cast<void*>(&VariableRefresh);
    return table;
}

std::array<void*, HOST_SERVICE_COUNT> serviceTable = MakeServiceTable();

}  // namespace

void* const* PanelHost::ServiceTable()
{
    return serviceTable.data();
}

void PanelHost::SetVariable(uint32_t token, double value)
{
    variables[token] = value;
}

double PanelHost::Variable(uint32_t token) const
{
    auto it = variables.find(token);
    return it == variables.end() ? 0.0 : it->second;
}
