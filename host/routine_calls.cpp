// Checked calls of a module's routines: each goes through the call thunk,
// and a fault, a service that gave up on it, a stack left uneven or a
// preserved register changed becomes an error of that call.
#include "host/host_parts.h"

#include <cstring>
#include <utility>

#include "host/call_thunk.h"

using namespace host_parts;

namespace {

// Where an address lies, for fault messages: "dsound.dll+0x1a2b".
std::string Place(uint32_t address)
{
    // The address itself is the lookup key, and the lookup takes no reference, so nothing has to
    // be freed. With a module loaded at 0x10000000, address 0x10001A2B becomes its file name and
    // +0x1A2B.
    HMODULE owner = nullptr;
    char name[MAX_PATH];
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(address), &owner) &&
        GetModuleFileNameA(owner, name, sizeof name)) {
        const char* base = strrchr(name, '\\');
        return Format("%s+0x%X", base ? base + 1 : name, address - Address(owner));
    }
    // An address inside no module, as after a jump through a null pointer, stays raw: 0x00000000.
    return Format("0x%08X", address);
}

// In the order of the frame's before and after arrays, whose index picks the name.
const char* const registerNames[4] = {"EBX", "ESI", "EDI", "EBP"};

}  // namespace

// Judges a call by what the thunk left in the frame. A fault or an abort rules out the other
// checks: only a routine that returned has its stack and registers compared.
bool PanelHost::CallAddress(const char* name, uint32_t address, std::vector<uint32_t> args, uint32_t* result)
{
    RoutineCall call{name, args, 0, 0, services.size(), 0, false};
    // Any error added from here on, by whatever code, makes ok false.
    size_t errorsBefore = errors.size();
    size_t firstSound = sounds.size();
    HostCallFrame frame = {};
    frame.thread = GetCurrentThreadId();
    currentRoutine = name;
    // The frame is a local, so the pointer to it must be cleared before this method returns.
    hostCallFrame = &frame;
    HostCallThunk(address, args.data(), static_cast<uint32_t>(args.size()));
    hostCallFrame = nullptr;
    currentRoutine.clear();

    call.result = frame.result;
    call.endService = services.size();
    if (frame.exceptionCode) {
        errors.push_back(Format("%s faulted: exception 0x%08X at %s", name, frame.exceptionCode,
                                Place(frame.exceptionAddress).c_str()));
    } else if (!frame.aborted) {
        // With one argument, equal stack pointers mean the routine took its 4 bytes off: 0 + 4 =
        // 4, one word. If it left them there, the unsigned difference cast to int is -4, and -4 +
        // 4 gives 0 words.
        int removedBytes = static_cast<int>(frame.espAfter - frame.espBefore) + 4 * static_cast<int>(args.size());
        call.removedWords = removedBytes / 4;
        if (removedBytes != 4 * static_cast<int>(args.size())) {
            errors.push_back(removedBytes % 4 == 0
                                 ? Format("%s removed %d argument words from the stack instead of %zu", name,
                                          removedBytes / 4, args.size())
                                 : Format("%s removed %d bytes from the stack instead of %zu argument words",
                                          name, removedBytes, args.size()));
        }
        for (int r = 0; r < 4; ++r)
            if (frame.after[r] != frame.before[r])
                errors.push_back(Format("%s did not preserve %s (0x%08X before the call, 0x%08X after)", name,
                                        registerNames[r], frame.before[r], frame.after[r]));
    }
    call.ok = errors.size() == errorsBefore;
    routines.push_back(call);
    // Handed over even when the call failed, so callers must look at the return value first.
    if (result)
        *result = call.result;

    // Set only while Run is at work, so routines called directly leave no trace.
    if (running && running->verbose) {
        Trace(*running, Format("  %s(%s) -> 0x%08X", name, Hex(args).c_str(), call.result));
        for (size_t i = call.firstService; i < call.endService; ++i)
            Trace(*running, "    " + ServiceCallText(services[i]));
        for (size_t i = firstSound; i < sounds.size(); ++i)
            Trace(*running, "    " + SoundCallText(sounds[i]));
    }
    return call.ok;
}

bool PanelHost::Call(const char* name, unsigned word, std::vector<uint32_t> args, uint32_t* result)
{
    // Guards the read of gauge[word] below; a call refused here gets no RoutineCall entry.
    if (!gauge) {
        errors.push_back(Format("%s: no gauge module is loaded", name));
        return false;
    }
    return CallAddress(name, gauge[word], std::move(args), result);
}

bool PanelHost::ModuleInit()
{
    // No linkage or a zero word counts as success: there is nothing to run.
    return !linkage || !linkage[1] || CallAddress("ModuleInit", linkage[1], {}, nullptr);
}

bool PanelHost::ModuleDeinit()
{
    return !linkage || !linkage[2] || CallAddress("ModuleDeinit", linkage[2], {}, nullptr);
}

bool PanelHost::Query(uint32_t* result)
{
    return Call("GaugeQuery", GAUGE_QUERY, {}, result);
}

bool PanelHost::Install()
{
    return Call("GaugeInstall", GAUGE_INSTALL, {installArgument}, nullptr);
}

bool PanelHost::Initialize()
{
    return Call("GaugeInitialize", GAUGE_INITIALIZE, {}, nullptr);
}

bool PanelHost::Update()
{
    return Call("GaugeUpdate", GAUGE_UPDATE, {}, nullptr);
}

bool PanelHost::Generate(uint32_t* result)
{
    return Call("GaugeGenerate", GAUGE_GENERATE, {generateArgument}, result);
}

bool PanelHost::Draw(uint32_t* result)
{
    return Call("GaugeDraw", GAUGE_DRAW, {}, result);
}

bool PanelHost::Kill()
{
    return Call("GaugeKill", GAUGE_KILL, {}, nullptr);
}
