// Panel host: plays the flight simulator's part for one gauge module at a
// time, for tests and for people. It loads the module, offers the service
// table, calls the gauge routines through a stack-checking thunk, feeds the
// trim and tick variables from a timeline and records everything the module
// asks of it, including its DirectSound calls.
//
// Its parts: module_load.cpp (loading and the checks of a module's records),
// host_services.cpp (the service table and the variables), routine_calls.cpp
// (checked calls of the routines through call_thunk), run.cpp (a run along a
// timeline and its trace), timeline.cpp, main_window.cpp, sound_watch.cpp
// (the module's DirectSound calls) and host_parts.cpp (what they share).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/main_window.h"
#include "host/timeline.h"

constexpr unsigned HOST_SERVICE_COUNT = 128;    // entries in the service table
constexpr double HOST_TICKS_PER_SECOND = 18.2;  // the simulator's tick rate
constexpr uint32_t HOST_TRIM_TOKEN = 319;
constexpr uint32_t HOST_TICK_TOKEN = 1;
constexpr unsigned HOST_VALUE_OFFSET = 12;      // byte of the double in a variable record

// The services the host offers, by their index in its table: the host's own
// names for the simulator's interface, kept apart from the module's so that
// the host stays an independent reading of it. Any other index is not offered.
enum HostService : unsigned {
    HOST_ELEMENT_QUERY = 24,
    HOST_ELEMENT_INSTALL = 25,
    HOST_ELEMENT_UPDATE = 27,
    HOST_ELEMENT_GENERATE = 28,
    HOST_ELEMENT_DRAW = 29,
    HOST_ELEMENT_KILL = 31,
    HOST_MOUSE_AREAS_INSTALL = 32,
    HOST_MOUSE_AREAS_ACTIVATE = 33,
    HOST_MOUSE_AREAS_KILL = 34,
    HOST_VARIABLE_REGISTER = 38,
    HOST_VARIABLE_REFRESH = 40,
};

constexpr unsigned HOST_ELEMENT_RECORD_WORD = 15;  // element word that HOST_ELEMENT_INSTALL fills

// Words of the gauge header that hold the routines.
enum GaugeRoutineWord : unsigned {
    GAUGE_QUERY = 3,
    GAUGE_INSTALL = 4,
    GAUGE_INITIALIZE = 5,
    GAUGE_UPDATE = 6,
    GAUGE_GENERATE = 7,
    GAUGE_DRAW = 8,
    GAUGE_KILL = 9,
};

// One call of a host service by the module.
struct ServiceCall {
    unsigned index;
    std::vector<uint32_t> args;
    uint32_t result;      // what the host returned; 0 for services without a result
    std::string routine;  // the module routine that was running
    int update;           // timeline row of the running update, -1 outside updates
};

// One call of a module routine by the host.
struct RoutineCall {
    std::string name;
    std::vector<uint32_t> args;
    uint32_t result;        // EAX on return
    int removedWords;       // argument words the routine took off the stack
    size_t firstService;    // its service calls are services[firstService, endService)
    size_t endService;
    bool ok;                // no fault, no unsupported service, stack and registers intact
};

enum class SoundOp {
    DirectSoundCreate,
    SetCooperativeLevel,  // args: window, level
    CreateSoundBuffer,    // args: flags, bytes, format tag, channels, samples per second, bits
    Lock,                 // args: buffer, offset, bytes, flags
    Unlock,               // args: buffer, bytes 1, bytes 2
    Play,                 // args: buffer, flags
    Stop,                 // args: buffer
    GetStatus,            // args: buffer, status
    ReleaseBuffer,        // args: buffer (the last reference went)
    ReleaseDevice,        // the last reference went
};

// One DirectSound call by the module, seen through the host's wrappers.
// Buffers are numbered from 1 in order of creation.
struct SoundCall {
    SoundOp op;
    std::vector<uint32_t> args;
    uint32_t result;  // HRESULT
    std::string routine;
    int update;
};

// One file the module opened through mmioOpenA, when the program watches
// its opens (SoundWatchFileOpens).
struct FileOpen {
    std::string name;  // as the module named it
    int update;        // timeline row of the running update, -1 outside updates
    bool opened;       // the open succeeded
};

struct RunOptions {
    bool realTime = false;  // pace updates at ticksPerSecond, else as fast as possible
    double ticksPerSecond = HOST_TICKS_PER_SECOND;
    bool drainSound = true;  // before the kill, let playing buffers finish (+300 ms)
    bool soundEndsFirst = false;  // before each update, let playing buffers finish
    bool verbose = false;    // trace every service and DirectSound call
    std::function<void(const std::string& line)> trace;  // readable trace, may be empty
};

// Only one host may hold a module at a time: the service table and the call
// thunk are the process's.
class PanelHost {
public:
    PanelHost();
    ~PanelHost();
    PanelHost(const PanelHost&) = delete;
    PanelHost& operator=(const PanelHost&) = delete;

    // Loads the module, checks its records, watches its DirectSoundCreate
    // import and stores the service table in ImportTable word 1. False with
    // a one-line message in loadError when the file is missing or no gauge module.
    bool Load(const std::string& path);
    void Unload();

    // Linkage words 1 and 2, then the routines in gauge header order. Each
    // returns false, with the reason in errors, when the routine faults, calls
    // a service the host does not offer, leaves the stack or the preserved
    // registers changed. A routine's result goes to *result when given.
    bool ModuleInit();
    bool ModuleDeinit();
    bool Query(uint32_t* result = nullptr);
    bool Install();
    bool Initialize();
    bool Update();  // one update with the variables as they stand
    bool Generate(uint32_t* result = nullptr);
    bool Draw(uint32_t* result = nullptr);
    bool Kill();

    // Module init, query, install (trim and tick of the first row), initialize,
    // generate, then per row: set tick and trim, update, draw; then kill and
    // module deinit. Stops at the first failing call. False on any new error.
    // In real time, row i is due (tick[i] - tick[0]) / ticksPerSecond after
    // the first update.
    bool Run(const std::vector<TimelineRow>& rows, const RunOptions& options);

    void SetVariable(uint32_t token, double value);
    double Variable(uint32_t token) const;  // 0 for a token never set

    // The table the host stores in ImportTable word 1: HostService entries,
    // every other one ending the routine that calls it.
    static void* const* ServiceTable();

    // What the module gave the host: its records as the host found them
    // inside the loaded module, and the variable records it registered.
    HMODULE module = nullptr;
    std::string path;  // full path of the module
    uint32_t* importTable = nullptr;
    uint32_t* linkage = nullptr;
    std::vector<uint32_t*> gauges;  // gauge headers from Linkage word 6 on
    uint32_t* gauge = nullptr;      // the one driven: gauges[0]
    uint32_t* RootElement() const;  // what the root element cell holds
    uint32_t importWordAtLoad = 0;  // ImportTable word 1 before the host stored its table
    bool soundWatched = false;      // the module imports DirectSoundCreate
    std::vector<uint32_t> variableRecords;  // addresses registered through HOST_VARIABLE_REGISTER

    // What the host answers: its own records, the services' results and the
    // variables' values; tests may change them before the calls.
    uint32_t installArgument;   // GaugeInstall's argument: address of installRecord
    uint32_t generateArgument;  // GaugeGenerate's argument: address of generateRecord
    uint32_t installRecord[16] = {};
    uint32_t generateRecord[16] = {};
    uint32_t elementRecord[32] = {};  // its address goes into element word HOST_ELEMENT_RECORD_WORD
    // Results of HOST_ELEMENT_QUERY, _GENERATE and _DRAW; 0x5E000000 | index.
    uint32_t serviceResults[HOST_SERVICE_COUNT];
    std::map<uint32_t, double> variables;  // by token; SetVariable and Variable

    // What the host logged, in order.
    std::vector<RoutineCall> routines;
    std::vector<ServiceCall> services;
    std::vector<SoundCall> sounds;
    std::vector<FileOpen> fileOpens;        // only when watched
    std::vector<size_t> firings;            // rows whose update played a sound, as filled by Run
    std::vector<std::string> errors;        // each a sentence; the first ends a run
    std::vector<std::string> notes;         // oddities that are not errors
    std::string loadError;                  // Load's one-line message
    int liveDevices = 0;                    // DirectSound objects the module still holds
    int liveBuffers = 0;
    int buffersCreated = 0;

    // The call in progress, for the services and the sound wrappers.
    std::string currentRoutine;
    int currentUpdate = -1;  // Run sets it per row; direct calls may set it too

private:
    bool Call(const char* name, unsigned word, std::vector<uint32_t> args, uint32_t* result);
    bool CallAddress(const char* name, uint32_t address, std::vector<uint32_t> args, uint32_t* result);
    bool RunRows(const std::vector<TimelineRow>& rows, const RunOptions& options);
    void WaitForSound();
    void Trace(const RunOptions& options, const std::string& line) const;
    const RunOptions* running = nullptr;
};

// The host holding a module, or none.
PanelHost* PanelHostActive();

// Readable names for the trace.
std::string SoundCallText(const SoundCall& call);
std::string ServiceCallText(const ServiceCall& call);
