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
    // The routine's name becomes the subject of the sentence, so texts passed in begin with a
    // verb, as in "called service 5, which this host does not offer".
    activeHost->errors.push_back(activeHost->currentRoutine + " " + text);
}

// Ends the module routine in progress. Nothing with a destructor may be
// alive in the caller's frames: they are dropped, not unwound.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
[[noreturn]] void Fail(const char* format, ...)
{
    // A plain array and no std::string, because HostCallAbort jumps out of this frame and no
    // destructor would run. Text beyond 511 characters is cut off.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // HostCallAbort puts back the stack pointer saved by the thread that made the call. On another
    // thread that would move it onto a foreign stack, so such a call ends the process instead.
    if (!activeHost || !hostCallFrame || hostCallFrame->thread != GetCurrentThreadId()) {
        // A call from outside any routine of ours: there is nothing to return to.
        fprintf(stderr, "panel_host: the module %s outside a gauge routine\n", text);
        ExitProcess(4);
    }
    // The strings AddError builds are gone once it returns, so the jump that follows leaks none of
    // them.
    AddError(text);
    HostCallAbort();
}

// Hands back the result it logs, so a service can end with "return Record(...)" and the log cannot
// differ from what the module received.
uint32_t Record(unsigned index, std::initializer_list<uint32_t> args, uint32_t result = 0)
{
    activeHost->services.push_back({index, args, result, activeHost->currentRoutine, activeHost->currentUpdate});
    return result;
}

uint32_t __stdcall ElementQuery(uint32_t element)
{
    // The answer comes from serviceResults, so whoever drives the host can choose what the module
    // sees.
    return Record(HOST_ELEMENT_QUERY, {element}, activeHost->serviceResults[HOST_ELEMENT_QUERY]);
}

uint32_t __stdcall ElementInstall(uint32_t element, uint32_t argument)
{
    Record(HOST_ELEMENT_INSTALL, {element, argument});
    // The range runs from the element's start through the word about to be written: for word 15,
    // where ImageElementRecord keeps hostRecord, that is 16 * 4 = 64 bytes.
    if (!Accessible(element, (HOST_ELEMENT_RECORD_WORD + 1) * 4, true))
        Fail("gave service %u a root element at 0x%08X that is not writable memory", HOST_ELEMENT_INSTALL, element);
    // Must be stored before the service returns: GaugeInstall reads the word right afterwards to
    // build its mouse area argument.
    reinterpret_cast<uint32_t*>(element)[HOST_ELEMENT_RECORD_WORD] = Address(activeHost->elementRecord);
    return 0;
}

uint32_t __stdcall ElementUpdate(uint32_t element)
{
    return Record(HOST_ELEMENT_UPDATE, {element});
}

uint32_t __stdcall ElementGenerate(uint32_t element, uint32_t argument)
{
    return Record(HOST_ELEMENT_GENERATE, {element, argument}, activeHost->serviceResults[HOST_ELEMENT_GENERATE]);
}

uint32_t __stdcall ElementDraw(uint32_t element)
{
    return Record(HOST_ELEMENT_DRAW, {element}, activeHost->serviceResults[HOST_ELEMENT_DRAW]);
}

uint32_t __stdcall ElementKill(uint32_t element)
{
    return Record(HOST_ELEMENT_KILL, {element});
}

uint32_t __stdcall MouseAreasInstall(uint32_t list, uint32_t header, uint32_t area)
{
    return Record(HOST_MOUSE_AREAS_INSTALL, {list, header, area});
}

uint32_t __stdcall MouseAreasActivate(uint32_t list, uint32_t header)
{
    return Record(HOST_MOUSE_AREAS_ACTIVATE, {list, header});
}

uint32_t __stdcall MouseAreasKill(uint32_t list, uint32_t header)
{
    return Record(HOST_MOUSE_AREAS_KILL, {list, header});
}

// A module repeats the same refresh at each update, so without the search one oddity would fill
// the notes. Only an identical text counts as a repeat.
void NoteOnce(const std::string& note)
{
    for (const std::string& n : activeHost->notes)
        if (n == note)
            return;
    activeHost->notes.push_back(note);
}

uint32_t __stdcall VariableRegister(uint32_t record)
{
    Record(HOST_VARIABLE_REGISTER, {record});
    // Only the token's four bytes are checked here; VariableRefresh checks the value's bytes
    // before it writes them. A record registered twice is listed twice, which does not disturb the
    // search in RefreshVariable.
    if (!Accessible(record, 4, false))
        Fail("gave service %u a variable record at 0x%08X that is not readable memory", HOST_VARIABLE_REGISTER, record);
    activeHost->variableRecords.push_back(record);
    return 0;
}

// Builds strings, so it must not call Fail while they are alive. VariableRefresh therefore checks
// the memory first and calls this only for a record that can be written.
void RefreshVariable(uint32_t record)
{
    PanelHost& host = *activeHost;
    uint32_t token = *reinterpret_cast<const uint32_t*>(record);
    bool registered = false;
    for (uint32_t r : host.variableRecords)
        registered = registered || r == record;
    // An unregistered record earns a note, not an error, and still receives its value below.
    if (!registered)
        NoteOnce(Format("%s refreshed the variable record at 0x%08X without registering it (service %u)",
                        host.currentRoutine.c_str(), record, HOST_VARIABLE_REGISTER));
    if (!host.variables.count(token))
        NoteOnce(Format("the host knows no variable with token %u; it reads 0", token));
    double value = host.Variable(token);
    // Copied as bytes because the double need not be aligned to 8: HostVariable has it at byte 12.
    memcpy(reinterpret_cast<BYTE*>(record) + HOST_VALUE_OFFSET, &value, sizeof value);
}

uint32_t __stdcall VariableRefresh(uint32_t record)
{
    Record(HOST_VARIABLE_REFRESH, {record});
    // With the value at byte 12 this covers 12 + 8 = 20 bytes; words after the value are neither
    // checked nor touched.
    if (!Accessible(record, HOST_VALUE_OFFSET + sizeof(double), true))
        Fail("gave service %u a variable record at 0x%08X that is not writable memory", HOST_VARIABLE_REFRESH, record);
    RefreshVariable(record);
    return 0;
}

// A table entry is a bare address and is not told its index, so each index gets its own
// instantiation that can name it. Taking no parameters is harmless whatever the caller pushed,
// since Fail does not return.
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

// The offered services, each once: its index, its entry and its name in a trace.
struct Offered {
    HostService index;
    void* entry;
    const char* name;
};

const Offered OFFERED[] = {
    {HOST_ELEMENT_QUERY, reinterpret_cast<void*>(&ElementQuery), "query element"},
    {HOST_ELEMENT_INSTALL, reinterpret_cast<void*>(&ElementInstall), "install element"},
    {HOST_ELEMENT_UPDATE, reinterpret_cast<void*>(&ElementUpdate), "update element"},
    {HOST_ELEMENT_GENERATE, reinterpret_cast<void*>(&ElementGenerate), "generate element"},
    {HOST_ELEMENT_DRAW, reinterpret_cast<void*>(&ElementDraw), "draw element"},
    {HOST_ELEMENT_KILL, reinterpret_cast<void*>(&ElementKill), "kill element"},
    {HOST_MOUSE_AREAS_INSTALL, reinterpret_cast<void*>(&MouseAreasInstall), "install mouse areas"},
    {HOST_MOUSE_AREAS_ACTIVATE, reinterpret_cast<void*>(&MouseAreasActivate), "activate mouse areas"},
    {HOST_MOUSE_AREAS_KILL, reinterpret_cast<void*>(&MouseAreasKill), "kill mouse areas"},
    {HOST_VARIABLE_REGISTER, reinterpret_cast<void*>(&VariableRegister), "register variable"},
    {HOST_VARIABLE_REFRESH, reinterpret_cast<void*>(&VariableRefresh), "refresh variable"},
};

// Fills each slot with a refusing entry first and then overwrites the offered ones, so a call
// through an index below HOST_SERVICE_COUNT finds either a service or a named refusal, not a null
// pointer.
std::array<void*, HOST_SERVICE_COUNT> MakeServiceTable()
{
    auto table = UnofferedTable(std::make_index_sequence<HOST_SERVICE_COUNT>());
    for (const Offered& service : OFFERED)
        table[service.index] = service.entry;
    return table;
}

// Has to stay below OFFERED: objects in one source file are initialised in order of definition,
// and MakeServiceTable reads that list.
std::array<void*, HOST_SERVICE_COUNT> serviceTable = MakeServiceTable();

}  // namespace

// Searches OFFERED and not serviceTable, whose slots are all filled and so cannot tell an offered
// service from a refused one.
const char* host_parts::ServiceName(unsigned index)
{
    for (const Offered& service : OFFERED)
        if (service.index == index)
            return service.name;
    return nullptr;
}

// All hosts share this one table; the services find their host through activeHost.
void* const* PanelHost::ServiceTable()
{
    return serviceTable.data();
}

// Changes only the host's own copy. The module sees the new value when it next refreshes a record
// with this token.
void PanelHost::SetVariable(uint32_t token, double value)
{
    variables[token] = value;
}

double PanelHost::Variable(uint32_t token) const
{
    // Looks up with find, which adds nothing: an entry created here would make RefreshVariable
    // take an unknown token for a known one.
    auto it = variables.find(token);
    return it == variables.end() ? 0.0 : it->second;
}
