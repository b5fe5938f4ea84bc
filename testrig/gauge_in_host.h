// The built gauge module inside the panel host (built_paths.h says where it
// is): the trim sound written into a scratch folder, the module's sound
// file opens seen through its mmioOpenA import, and the host's records of
// services and DirectSound calls as lines of text that compare exactly.
#pragma once

#include "host/panel_host.h"
#include "host/sound_watch.h"

#include <mmsystem.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#pragma GCC diagnostic pop
#include "testrig/built_paths.h"
#include "testrig/file_bytes.h"

// Where the module must look for its sound, written out here rather than
// taken from sound/cue_rules.h: the tests check the module's opens against
// it, and a copy of the module's own constant would agree with any mistake.
constexpr const char TRIM_SOUND_PATH[] = "Sound\\VELK_Trim_Sound.wav";

inline uint32_t Address(const void* p)
{
    return reinterpret_cast<uint32_t>(p);
}

inline std::string Hex(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// One second of a constant 16-bit mono tone at 22050 Hz: every frame of a
// 0.7 s buffer is non-zero, so the sound's length shows in the capture.
inline void WriteTrimSound()
{
    Bytes samples;
    for (int i = 0; i < 22050; ++i)
        PutU16(samples, 8000);
    WriteFileBytes(TRIM_SOUND_PATH, Riff({PcmFormat(1, 22050, 16), Chunk("data", samples)}));
}

// Every mmioOpenA of the module, with the host's routine and update at the
// time: the trim watcher's firings show here even when nothing can sound.
struct SoundFileOpen {
    std::string routine;
    int update;
    std::string name;
};

inline std::vector<SoundFileOpen> soundFileOpens;

namespace gauge_in_host {
using MmioOpen = HMMIO(WINAPI*)(LPSTR, LPMMIOINFO, DWORD);
inline MmioOpen realMmioOpen = nullptr;

inline HMMIO WINAPI WatchedMmioOpen(LPSTR name, LPMMIOINFO info, DWORD flags)
{
    PanelHost* host = PanelHostActive();
    soundFileOpens.push_back({host ? host->currentRoutine : "", host ? host->currentUpdate : -1, name ? name : ""});
    return realMmioOpen(name, info, flags);
}
}  // namespace gauge_in_host

// Points the module's mmioOpenA import at the watcher; false when the module
// does not import it.
inline bool WatchSoundFileOpens(HMODULE module)
{
    using namespace gauge_in_host;
    soundFileOpens.clear();
    HMODULE winmm = GetModuleHandleA("winmm.dll");
    if (!winmm)
        return false;
    auto target = reinterpret_cast<uintptr_t>(GetProcAddress(winmm, "mmioOpenA"));
    realMmioOpen = reinterpret_cast<MmioOpen>(target);
    return HostRedirectImport(module, target, reinterpret_cast<uintptr_t>(&WatchedMmioOpen));
}

// "GaugeUpdate[3]" or "GaugeInstall": where a call happened.
inline std::string Where(const std::string& routine, int update)
{
    return update < 0 ? routine : routine + "[" + std::to_string(update) + "]";
}

inline std::string ServiceLine(const std::string& where, unsigned index, const std::vector<uint32_t>& args,
                               uint32_t result = 0)
{
    std::string text = where + " " + std::to_string(index) + "(";
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? ", " : "") + Hex(args[i]);
    return text + ") -> " + Hex(result);
}

inline std::vector<std::string> ServiceLines(const std::vector<ServiceCall>& calls, size_t first = 0,
                                             size_t end = SIZE_MAX)
{
    std::vector<std::string> lines;
    for (size_t i = first; i < calls.size() && i < end; ++i)
        lines.push_back(ServiceLine(Where(calls[i].routine, calls[i].update), calls[i].index, calls[i].args,
                                    calls[i].result));
    return lines;
}

// A DirectSound call as "GaugeUpdate[3] Play 2": the operation and, for
// buffers, the buffer's number.
inline std::string SoundLine(const SoundCall& call)
{
    static const char* const names[] = {"DirectSoundCreate", "SetCooperativeLevel", "CreateSoundBuffer",
                                        "Lock", "Unlock", "Play", "Stop", "GetStatus", "ReleaseBuffer",
                                        "ReleaseDevice"};
    std::string text = Where(call.routine, call.update) + " " + names[static_cast<int>(call.op)];
    switch (call.op) {
    case SoundOp::DirectSoundCreate:
        return text + (FAILED(static_cast<HRESULT>(call.result)) ? " failed" : "");
    case SoundOp::SetCooperativeLevel:
    case SoundOp::ReleaseDevice:
        return text;
    case SoundOp::CreateSoundBuffer:
        return text + " " + std::to_string(call.args[6]);
    default:
        return text + " " + std::to_string(call.args[0]);
    }
}

inline std::vector<std::string> SoundLines(const std::vector<SoundCall>& calls)
{
    std::vector<std::string> lines;
    for (const SoundCall& c : calls)
        lines.push_back(SoundLine(c));
    return lines;
}

// The addresses the module hands the host, taken from its first install:
// the variable records from HOST_VARIABLE_REGISTER, the mouse-area list
// from HOST_MOUSE_AREAS_INSTALL.
struct GaugeAddresses {
    uint32_t root = 0;
    uint32_t header = 0;
    uint32_t trimVar = 0;
    uint32_t tickVar = 0;
    uint32_t mouseAreas = 0;
};

inline GaugeAddresses LearnAddresses(const PanelHost& host)
{
    GaugeAddresses a;
    a.root = Address(host.RootElement());
    a.header = Address(host.gauge);
    if (host.variableRecords.size() >= 2) {
        a.trimVar = host.variableRecords[0];
        a.tickVar = host.variableRecords[1];
    }
    for (const ServiceCall& c : host.services)
        if (c.index == HOST_MOUSE_AREAS_INSTALL && !c.args.empty()) {
            a.mouseAreas = c.args[0];
            break;
        }
    return a;
}

// What each routine must ask of the host, update being the timeline row.
inline std::vector<std::string> ExpectedInstall(const PanelHost& host, const GaugeAddresses& a)
{
    return {
        ServiceLine("GaugeInstall", HOST_VARIABLE_REGISTER, {a.trimVar}),
        ServiceLine("GaugeInstall", HOST_VARIABLE_REGISTER, {a.tickVar}),
        ServiceLine("GaugeInstall", HOST_VARIABLE_REFRESH, {a.trimVar}),
        ServiceLine("GaugeInstall", HOST_ELEMENT_INSTALL, {a.root, host.installArgument}),
        ServiceLine("GaugeInstall", HOST_MOUSE_AREAS_INSTALL,
                    {a.mouseAreas, a.header, Address(host.elementRecord) + 4}),
        ServiceLine("GaugeInstall", HOST_MOUSE_AREAS_ACTIVATE, {a.mouseAreas, a.header}),
    };
}

inline std::vector<std::string> ExpectedUpdate(const GaugeAddresses& a, int update)
{
    const std::string where = Where("GaugeUpdate", update);
    return {ServiceLine(where, HOST_VARIABLE_REFRESH, {a.trimVar}),
            ServiceLine(where, HOST_VARIABLE_REFRESH, {a.tickVar}),
            ServiceLine(where, HOST_ELEMENT_UPDATE, {a.root})};
}

inline std::vector<std::string> ExpectedKill(const GaugeAddresses& a)
{
    return {ServiceLine("GaugeKill", HOST_MOUSE_AREAS_KILL, {a.mouseAreas, a.header}),
            ServiceLine("GaugeKill", HOST_ELEMENT_KILL, {a.root})};
}

// Every service of PanelHost::Run over rows timeline rows.
inline std::vector<std::string> ExpectedRun(const PanelHost& host, const GaugeAddresses& a, size_t rows)
{
    std::vector<std::string> lines = {
        ServiceLine("GaugeQuery", HOST_ELEMENT_QUERY, {a.root}, host.serviceResults[HOST_ELEMENT_QUERY])};
    for (const std::string& line : ExpectedInstall(host, a))
        lines.push_back(line);
    lines.push_back(ServiceLine("GaugeGenerate", HOST_ELEMENT_GENERATE, {a.root, host.generateArgument},
                                host.serviceResults[HOST_ELEMENT_GENERATE]));
    for (int i = 0; i < static_cast<int>(rows); ++i) {
        for (const std::string& line : ExpectedUpdate(a, i))
            lines.push_back(line);
        lines.push_back(
            ServiceLine(Where("GaugeDraw", i), HOST_ELEMENT_DRAW, {a.root}, host.serviceResults[HOST_ELEMENT_DRAW]));
    }
    for (const std::string& line : ExpectedKill(a))
        lines.push_back(line);
    return lines;
}

// Argument words each routine takes off the stack.
inline int ArgumentWords(const std::string& routine)
{
    return routine == "GaugeInstall" || routine == "GaugeGenerate" ? 1 : 0;
}

// The module's writable sections as they stand: every record and every
// piece of state the module keeps lies in them.
inline Bytes WritableData(HMODULE module)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_SECTION_HEADER* sections = IMAGE_FIRST_SECTION(nt);
    Bytes data;
    for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i)
        if (sections[i].Characteristics & IMAGE_SCN_MEM_WRITE)
            data.insert(data.end(), base + sections[i].VirtualAddress,
                        base + sections[i].VirtualAddress + sections[i].Misc.VirtualSize);
    return data;
}

inline bool InModuleImage(HMODULE module, uint32_t address, uint32_t bytes)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const uint32_t start = Address(module);
    return address >= start && address - start + bytes <= nt->OptionalHeader.SizeOfImage;
}

inline std::vector<uint32_t> Words(uint32_t address, size_t count)
{
    const auto* p = reinterpret_cast<const uint32_t*>(address);
    return std::vector<uint32_t>(p, p + count);
}

inline double VariableValue(uint32_t record)
{
    double value;
    memcpy(&value, reinterpret_cast<const BYTE*>(record) + HOST_VALUE_OFFSET, sizeof value);
    return value;
}
