/*
 * Stands in for the simulator around one gauge module: it loads the library, hands it a table of
 * services, calls its routines and logs what they do. Load checks the module's records and stores
 * the table in ImportTable word 1. CallAddress then runs each routine through HostCallThunk, and
 * the services the module calls back reach the host through activeHost, so only one host can hold
 * a module at a time. Run drives the whole life of a gauge from a timeline, setting tick and trim
 * before each update. Problems collect as text in errors, and a call or run succeeds only if it
 * added none.
 */
#include "host/panel_host.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "host/call_thunk.h"
#include "host/sound_watch.h"

namespace {

// Set once Load has accepted a module and cleared by Unload. The services receive only the
// module's arguments, so this is how they find their host.
PanelHost* activeHost = nullptr;
// Null before creation and after destruction, which lets the window be created again later.
HWND mainWindow = nullptr;

// The attribute has the compiler check the arguments against the format. Results longer than 1023
// characters are cut, not refused.
std::string Format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Needs a 32-bit build, where a pointer fits the word that the module's records use; a wider
// pointer would not compile here.
uint32_t Address(const void* p)
{
    return reinterpret_cast<uint32_t>(p);
}

std::string SystemMessage(DWORD code)
{
    char text[256] = "";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    // Trims from the end for as long as stops, spaces or line breaks remain, so the text fits
    // inside a longer sentence. With n at 0 the loop does not run.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ' || text[n - 1] == '.'))
        text[--n] = '\0';
    std::string message = text;
    size_t insert = message.find("%1");  // the system's texts leave a place for the file name
    if (insert != std::string::npos)
        message.replace(insert, 2, "this file");
    // When the system has no text for the code, n is 0 and the number stands alone.
    return n ? Format("error %lu: %s", code, message.c_str()) : Format("error %lu", code);
}

// Where an address lies, for fault messages: "dsound.dll+0x1a2b".
std::string Place(uint32_t address)
{
    HMODULE owner = nullptr;
    char name[MAX_PATH];
    // The lookup leaves the module's reference count unchanged, so no FreeLibrary is owed. An
    // address in no module, such as one on the heap, falls through to the plain number.
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(address), &owner) &&
        GetModuleFileNameA(owner, name, sizeof name)) {
        const char* base = strrchr(name, '\\');
        return Format("%s+0x%X", base ? base + 1 : name, address - Address(owner));
    }
    return Format("0x%08X", address);
}

bool InImage(HMODULE module, uint32_t address, uint32_t bytes)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    uint32_t start = Address(module);
    uint32_t size = nt->OptionalHeader.SizeOfImage;
    // The length is compared with the image size first, so size - bytes cannot go below zero, and
    // no sum is formed that could overflow.
    return address >= start && bytes <= size && address - start <= size - bytes;
}

// Whether the module handed the host memory it may read (or write).
bool Accessible(uint32_t address, uint32_t bytes, bool write)
{
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // Copy-on-write pages count as writable, since a write to one gives the process its own copy.
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    // A range that runs past the top of the address space gives an end below its start and is
    // refused, as is a null address.
    uint32_t end = address + bytes;
    if (address == 0 || end < address)
        return false;
    for (uint32_t at = address; at < end;) {
        MEMORY_BASIC_INFORMATION info;
        // The range may cross regions with different protection, so each one is queried. Guard
        // pages are refused because touching one raises an exception.
        if (!VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) || info.State != MEM_COMMIT ||
            (info.Protect & PAGE_GUARD) || !(info.Protect & (write ? writable : readable)))
            return false;
        // The region size counts from BaseAddress, not from the queried address: for 0x401010 in a
        // region at 0x401000 of 0x2000 bytes, the next query is at 0x403000.
        at = Address(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

// Handles the messages of every window on the calling thread and returns as soon as the queue is
// empty, without waiting for more.
void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Services. Each records its call first, so that the log shows the call
// even when the service then refuses it.

void AddError(const char* text)
{
    // The routine's name comes first, so the texts passed in start with a verb: "GaugeInstall gave
    // service 25 ...".
    activeHost->errors.push_back(activeHost->currentRoutine + " " + text);
}

// Ends the module routine in progress. Nothing with a destructor may be
// alive in the caller's frames: they are dropped, not unwound.
[[noreturn]] void Fail(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
[[noreturn]] void Fail(const char* format, ...)
{
    // A plain array and not a std::string, because this frame too is dropped without its
    // destructors being run.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // The thread must match as well: the frame belongs to the thread that entered the routine, and
    // another thread cannot return through it.
    if (!activeHost || !hostCallFrame || hostCallFrame->thread != GetCurrentThreadId()) {
        // A call from outside any routine of ours: there is nothing to return to.
        fprintf(stderr, "panel_host: the module %s outside a gauge routine\n", text);
        ExitProcess(4);
    }
    // The error has to be stored before the abort, since control does not come back here.
    AddError(text);
    HostCallAbort();
}

// Gives back the result it logs, so a service can return this call directly and the log matches
// what the module received. Services that may still fail log a result of 0 first and return later.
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
    // The size covers every word up to and including the one written: word w ends at byte (w + 1)
    // * 4.
    if (!Accessible(element, (HOST_ELEMENT_RECORD_WORD + 1) * 4, true))
        Fail("gave service 25 a root element at 0x%08X that is not writable memory", element);
    // The element now points at the host's own elementRecord, so the host must outlive the
    // module's use of it.
    reinterpret_cast<uint32_t*>(element)[HOST_ELEMENT_RECORD_WORD] = Address(activeHost->elementRecord);
    return 0;
}

uint32_t __stdcall ElementUpdate(uint32_t element)
{
    return Record(27, {element});
}

// The result comes from serviceResults, which a caller may change. The constructor presets it to
// 0x5E00001C for this service, since 28 is 0x1C.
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

// Under stdcall the service removes its own arguments, 12 bytes here, so the number of parameters
// must match what the module pushes or its stack pointer ends up wrong.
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

// Updates repeat many times in a run, so a note with exactly the same text is kept only once.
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
    // Only the first word is needed at this point: it holds the token by which the variable is
    // looked up on refresh.
    if (!Accessible(record, 4, false))
        Fail("gave service 38 a variable record at 0x%08X that is not readable memory", record);
    activeHost->variableRecords.push_back(record);
    return 0;
}

// Relies on the caller having checked that the record is writable up to the end of its value. An
// unregistered record or unknown token only leaves a note, and the value is still written.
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
    // Presence is tested separately because Variable returns 0 both for an unknown token and for a
    // known one whose value is 0.
    if (!host.variables.count(token))
        NoteOnce(Format("the host knows no variable with token %u; it reads 0", token));
    double value = host.Variable(token);
    // Copied as bytes, so the value's place in the record need not be aligned for a double.
    memcpy(reinterpret_cast<BYTE*>(record) + HOST_VALUE_OFFSET, &value, sizeof value);
}

uint32_t __stdcall VariableRefresh(uint32_t record)
{
    Record(40, {record});
    // Checked here and not in RefreshVariable, which builds strings: Fail would drop their frames
    // without freeing them.
    if (!Accessible(record, HOST_VALUE_OFFSET + sizeof(double), true))
        Fail("gave service 40 a variable record at 0x%08X that is not writable memory", record);
    RefreshVariable(record);
    return 0;
}

// The table holds bare addresses, so the service number has to be compiled into a function of its
// own for each slot. No parameters are declared; the stack need not be tidied because Fail never
// returns.
template <unsigned I>
uint32_t __stdcall Unoffered()
{
    Fail("called service %u, which this host does not offer", I);
}

// Expands the sequence 0, 1, 2 and so on into one Unoffered function per slot, in index order.
template <size_t... I>
std::array<void*, sizeof...(I)> UnofferedTable(std::index_sequence<I...>)
{
    return {reinterpret_cast<void*>(&Unoffered<I>)...};
}

// Every slot starts as a refusing function, so a call to a service without a handler ends in a
// named error instead of a jump to null. The offered services then replace theirs.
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

// Static, because the module keeps the table's address for as long as it is loaded. One table
// serves every host, as the services go through activeHost.
std::array<void*, HOST_SERVICE_COUNT> serviceTable = MakeServiceTable();

// The registers that a 32-bit x86 routine must hand back unchanged. Their order must match that of
// the before and after arrays in HostCallFrame.
const char* const registerNames[4] = {"EBX", "ESI", "EDI", "EBP"};

std::string Hex(const std::vector<uint32_t>& words)
{
    std::string text;
    for (uint32_t w : words)
        text += (text.empty() ? "" : ", ") + Format("0x%08X", w);
    return text;
}

// Carriage returns are trimmed too, because timeline files are read in binary mode and Windows
// line ends leave one on each line. A blank string gives an empty one.
std::string Trimmed(std::string s)
{
    size_t first = s.find_first_not_of(" \t\r");
    size_t last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

bool ParseNumber(const std::string& field, double& value)
{
    std::string text = Trimmed(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    value = strtod(text.c_str(), &end);
    // The whole field must be used up, so "12x" is refused; "nan" and "1e999", which overflows to
    // infinity, fail the second test. The value may have been overwritten even when the result is
    // false.
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

PanelHost* PanelHostActive()
{
    return activeHost;
}

// Builds 271 rows with ticks 0 to 270. The trim climbs to 2000, returns to 0, climbs to 2700 and
// ends at 0.
std::vector<TimelineRow> DefaultTimeline()
{
    std::vector<TimelineRow> rows;
    double trim = 0;
    // Rows are numbered by the count so far, so ticks start at 0 and have no gaps.
    auto hold = [&](int ticks) {
        for (int i = 0; i < ticks; ++i)
            rows.push_back({static_cast<double>(rows.size()), trim});
    };
    auto roll = [&](double step) {
        trim += step;
        hold(1);
    };
    hold(18);  // a second at rest
    // Each step takes 1 + 17 = 18 ticks, so the trim changes at ticks 18, 36, 54 and 72.
    for (int i = 0; i < 4; ++i) {  // rolled forward in steps a second apart
        roll(500);
        hold(17);
    }
    hold(36);  // a pause
    // Begins at tick 126, after the 90 rows so far and the pause of 36.
    for (int i = 0; i < 4; ++i) {  // rolled back
        roll(-500);
        hold(17);
    }
    hold(18);
    for (int i = 0; i < 6; ++i)  // a fast roll, one step per tick, inside the hold-off
        roll(450);
    hold(30);
    // Tick 252: the single step undoes the six of 450 made at ticks 216 to 221.
    roll(-2700);  // back to neutral in one go
    hold(18);
    return rows;
}

bool ParseTimeline(const std::string& text, const std::string& name, std::vector<TimelineRow>& rows,
                   std::string& error)
{
    rows.clear();
    std::istringstream in(text);
    std::string line;
    // Blank lines and comments are counted as well, so the number in an error matches the line in
    // an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::string compact;
        // The heading is compared without blanks and in lower case, so "Tick, Trim" is accepted.
        // The cast to unsigned char is needed because tolower is undefined for negative values.
        for (char c : line)
            if (c != ' ' && c != '\t')
                compact += static_cast<char>(tolower(static_cast<unsigned char>(c)));
        // Accepted only before the first data row; further down the same text is reported as a bad
        // line.
        if (rows.empty() && compact == "tick,trim")
            continue;
        size_t comma = line.find(',');
        TimelineRow row{};
        // Exactly one comma is allowed: "12,300" gives tick 12 and trim 300, while "12,300,5" is
        // an error. On failure the rows already read stay in the list.
        if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos ||
            !ParseNumber(line.substr(0, comma), row.tick) || !ParseNumber(line.substr(comma + 1), row.trim)) {
            error = Format("%s:%d: expected \"tick,trim\" with two numbers, found \"%s\"", name.c_str(), number,
                           line.c_str());
            return false;
        }
        rows.push_back(row);
    }
    if (rows.empty()) {
        error = name + ": the timeline has no rows";
        return false;
    }
    return true;
}

bool ReadTimeline(const std::string& path, std::vector<TimelineRow>& rows, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot read the timeline file";
        return false;
    }
    // Read whole, then parsed under the file's path, so messages point into that file. An empty
    // file ends in the error about having no rows.
    std::ostringstream text;
    text << file.rdbuf();
    return ParseTimeline(text.str(), path, rows, error);
}

bool HostCreateMainWindow()
{
    // Repeated calls keep the existing window, so callers need not track whether it was made.
    if (mainWindow)
        return true;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = HOST_WINDOW_CLASS;
    RegisterClassA(&windowClass);  // fails harmlessly when already registered
    // The style does not include WS_VISIBLE, so the window exists and can be found by its class
    // without appearing on screen.
    mainWindow = CreateWindowA(HOST_WINDOW_CLASS, "Panel host", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                               320, 120, nullptr, nullptr, instance, nullptr);
    return mainWindow != nullptr;
}

// Has to run on the thread that created the window, as DestroyWindow cannot destroy one that
// belongs to another thread. A second call does nothing.
void HostDestroyMainWindow()
{
    if (mainWindow)
        DestroyWindow(mainWindow);
    mainWindow = nullptr;
}

HWND HostMainWindow()
{
    return mainWindow;
}

PanelHost::PanelHost()
{
    // Both arguments start as addresses of records inside this object, so they hold only while the
    // object stays where it is.
    installArgument = Address(installRecord);
    generateArgument = Address(generateRecord);
    for (unsigned i = 0; i < HOST_SERVICE_COUNT; ++i)
        serviceResults[i] = 0x5E000000 | i;
}

PanelHost::~PanelHost()
{
    Unload();
}

void* const* PanelHost::ServiceTable()
{
    return serviceTable.data();
}

bool PanelHost::Load(const std::string& file)
{
    Unload();
    loadError.clear();
    // After the Unload above, a host still registered here is another one; taking over would send
    // its module's service calls to this host.
    if (activeHost) {
        loadError = file + ": another panel host holds a module";
        return false;
    }
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(file.c_str(), sizeof full, full, nullptr);
    path = n > 0 && n < sizeof full ? full : file;
    // Leaves the object as if nothing had been loaded, apart from path and loadError, and returns
    // false so that each check can end in one return.
    auto refuse = [&](const std::string& why) {
        loadError = path + ": " + why;
        if (module)
            FreeLibrary(module);
        module = nullptr;
        importTable = linkage = gauge = nullptr;
        gauges.clear();
        return false;
    };

    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return refuse("no such file");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return refuse("a folder, not a gauge module");
    // Keeps the system from stopping the load with a dialog box, for instance over a missing
    // library. The mode belongs to the whole process, so the old one is put back straight after.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DWORD loadCode = GetLastError();
    SetErrorMode(oldMode);
    if (!module)
        return refuse("not a gauge module: it does not load as a library (" + SystemMessage(loadCode) + ")");

    importTable = reinterpret_cast<uint32_t*>(GetProcAddress(module, "ImportTable"));
    linkage = reinterpret_cast<uint32_t*>(GetProcAddress(module, "Linkage"));
    if (!importTable)
        return refuse("not a gauge module: it has no export named \"ImportTable\"");
    if (!linkage)
        return refuse("not a gauge module: it has no export named \"Linkage\"");
    if (!InImage(module, Address(importTable), 16) || !Accessible(Address(importTable), 16, true))
        return refuse("not a gauge module: ImportTable is not a writable 4-word record inside the module");
    if (!InImage(module, Address(linkage), 32))
        return refuse("not a gauge module: Linkage is not an 8-word record inside the module");
    for (unsigned word : {1u, 2u})
        if (linkage[word] && !InImage(module, linkage[word], 1))
            return refuse(Format("not a gauge module: Linkage word %u (0x%08X) is not an address inside the module",
                                 word, linkage[word]));

    // The gauge headers follow from word 6 on, up to a zero word.
    for (unsigned word = 6; InImage(module, Address(linkage + word), 4) && linkage[word] != 0; ++word) {
        // A bad header anywhere in the list refuses the whole module, not only the gauge it
        // describes.
        if (!InImage(module, linkage[word], 22 * 4))
            return refuse(Format("not a gauge module: Linkage word %u (0x%08X) does not lead to a gauge header "
                                 "inside the module",
                                 word, linkage[word]));
        gauges.push_back(reinterpret_cast<uint32_t*>(linkage[word]));
    }
    if (gauges.empty())
        return refuse("not a gauge module: Linkage word 6 names no gauge header");
    // Only the first gauge is driven; any others stay in the list but their routine words are not
    // checked.
    gauge = gauges[0];
    if (!InImage(module, gauge[2], 4))
        return refuse(Format("not a gauge module: gauge header word 2 (0x%08X) does not lead to a root element "
                             "cell inside the module",
                             gauge[2]));
    // Relies on the routine words being consecutive from GAUGE_QUERY to GAUGE_KILL, and on all of
    // them lying inside the 22 checked words.
    for (unsigned word = GAUGE_QUERY; word <= GAUGE_KILL; ++word)
        if (!InImage(module, gauge[word], 1))
            return refuse(Format("not a gauge module: gauge header word %u (0x%08X) is not a routine inside the "
                                 "module",
                                 word, gauge[word]));

    activeHost = this;
    importWordAtLoad = importTable[1];
    if (importWordAtLoad != 0)
        notes.push_back(Format("ImportTable word 1 held 0x%08X at load instead of 0", importWordAtLoad));
    // From here on the module can call services. The old content of the word is kept in
    // importWordAtLoad.
    importTable[1] = Address(serviceTable.data());
    soundWatched = SoundWatchModule(module);
    return true;
}

// Safe to repeat, and runs no gauge routine: Kill and ModuleDeinit must be called before it if the
// module is to shut down. The recorded calls, errors and notes stay readable.
void PanelHost::Unload()
{
    if (module && activeHost == this)
        FreeLibrary(module);
    if (activeHost == this)
        activeHost = nullptr;
    module = nullptr;
    importTable = linkage = gauge = nullptr;
    gauges.clear();
}

uint32_t* PanelHost::RootElement() const
{
    return gauge ? *reinterpret_cast<uint32_t**>(gauge[2]) : nullptr;
}

void PanelHost::SetVariable(uint32_t token, double value)
{
    variables[token] = value;
}

// Uses find and not the index operator, which would add the token and make it look known to
// RefreshVariable.
double PanelHost::Variable(uint32_t token) const
{
    auto it = variables.find(token);
    return it == variables.end() ? 0.0 : it->second;
}

// Runs one module routine and judges it by the errors added meanwhile, whether by its services or
// by the checks after it. Every call is logged in routines, failed ones included.
bool PanelHost::CallAddress(const char* name, uint32_t address, std::vector<uint32_t> args, uint32_t* result)
{
    // The service counts before and after the call mark the range of log entries that belong to
    // this routine.
    RoutineCall call{name, args, 0, 0, services.size(), 0, false};
    size_t errorsBefore = errors.size();
    size_t firstSound = sounds.size();
    HostCallFrame frame = {};
    frame.thread = GetCurrentThreadId();
    currentRoutine = name;
    // Set only for the length of the call; this is how Fail knows there is a routine it can end.
    hostCallFrame = &frame;
    HostCallThunk(address, args.data(), static_cast<uint32_t>(args.size()));
    hostCallFrame = nullptr;
    currentRoutine.clear();

    call.result = frame.result;
    call.endService = services.size();
    // A routine can fault, be ended by Fail or return. Stack and registers are compared only after
    // a return, as the other two leave them in no meaningful state.
    if (frame.exceptionCode) {
        errors.push_back(Format("%s faulted: exception 0x%08X at %s", name, frame.exceptionCode,
                                Place(frame.exceptionAddress).c_str()));
    } else if (!frame.aborted) {
        // With one argument, a routine that clears it ends with ESP unchanged: 0 + 4 = 4 bytes
        // removed. One that leaves it ends 4 lower: -4 + 4 = 0, reported as 0 words instead of 1.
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
    if (result)
        *result = call.result;

    // Set only inside Run, so routines called singly are never traced.
    if (running && running->verbose) {
        Trace(*running, Format("  %s(%s) -> 0x%08X", name, Hex(args).c_str(), call.result));
        for (size_t i = call.firstService; i < call.endService; ++i)
            Trace(*running, "    " + ServiceCallText(services[i]));
        for (size_t i = firstSound; i < sounds.size(); ++i)
            Trace(*running, "    " + SoundCallText(sounds[i]));
    }
    return call.ok;
}

// Takes a word of the gauge header, not an address. The test for a gauge comes first because the
// header would otherwise be read through null.
bool PanelHost::Call(const char* name, unsigned word, std::vector<uint32_t> args, uint32_t* result)
{
    if (!gauge) {
        errors.push_back(Format("%s: no gauge module is loaded", name));
        return false;
    }
    return CallAddress(name, gauge[word], std::move(args), result);
}

// A zero Linkage word means that the module has no such routine, which counts as success.
bool PanelHost::ModuleInit()
{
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

// Passes one word, by default the address of the host's installRecord.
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

void PanelHost::Trace(const RunOptions& options, const std::string& line) const
{
    if (options.trace)
        options.trace(line);
}

// The sound capture runs behind real time: a device released at once loses
// the end of what it played.
void PanelHost::WaitForSound()
{
    if (!SoundWatchPlaying())
        return;
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 0x200, or 512 ms. After 5 seconds the wait ends even if sound still plays, as a looping
    // buffer would.
    while (SoundWatchPlaying() && GetTickCount() - start < 5000) {
        // Messages must keep flowing while the thread waits, or its windows would stop responding.
        PumpMessages();
        Sleep(20);
    }
    Sleep(300);
}

bool PanelHost::Run(const std::vector<TimelineRow>& rows, const RunOptions& options)
{
    firings.clear();
    if (!gauge) {
        errors.push_back("Run: no gauge module is loaded");
        return false;
    }
    if (rows.empty()) {
        errors.push_back("Run: the timeline has no rows");
        return false;
    }
    // Errors from earlier calls do not count against this run; only firings is emptied at the
    // start.
    size_t errorsBefore = errors.size();
    // Points at the caller's options and is cleared before returning, so it never outlives them.
    running = &options;
    bool ok = RunRows(rows, options);
    running = nullptr;
    return ok && errors.size() == errorsBefore;
}

bool PanelHost::RunRows(const std::vector<TimelineRow>& rows, const RunOptions& options)
{
    // The first row is set before any routine runs, so a gauge that reads its variables during
    // installation starts from the timeline's values and not from 0.
    SetVariable(HOST_TICK_TOKEN, rows[0].tick);
    SetVariable(HOST_TRIM_TOKEN, rows[0].trim);
    Trace(options, Format("install: tick %g, trim %g", rows[0].tick, rows[0].trim));
    // The order is fixed and the chain stops at the first routine that fails, so no later one runs
    // on a half-prepared gauge.
    if (!ModuleInit() || !Query() || !Install() || !Initialize() || !Generate())
        return false;

    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (options.realTime) {
            // Times are measured from the first row, not from tick 0: at 18 ticks per second, a
            // row 36 ticks after the first is due after 2 seconds.
            double due = (rows[i].tick - rows[0].tick) / options.ticksPerSecond;
            for (;;) {
                PumpMessages();
                QueryPerformanceCounter(&now);
                double wait = due - double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
                // A late row runs at once and none is skipped, so a slow update delays the
                // timeline without thinning it.
                if (wait <= 0)
                    break;
                // Wakes early for messages, hence the loop that measures again. The extra
                // millisecond keeps a rest such as 0.4 ms from becoming a timeout of 0 and
                // spinning.
                MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(wait * 1000) + 1, QS_ALLINPUT);
            }
        }
        SetVariable(HOST_TICK_TOKEN, rows[i].tick);
        SetVariable(HOST_TRIM_TOKEN, rows[i].trim);
        // Lets Record tie each service call to its row; outside updates the value is -1.
        currentUpdate = static_cast<int>(i);
        size_t firstSound = sounds.size();
        bool ok = Update() && Draw();
        currentUpdate = -1;
        // Looks only at sounds from this update and stops at the first Play that succeeded, so an
        // update counts as one firing however many buffers it starts. This comes before the
        // failure check, so a failed update's firing is kept.
        for (size_t s = firstSound; s < sounds.size(); ++s) {
            if (sounds[s].op == SoundOp::Play && SUCCEEDED(static_cast<HRESULT>(sounds[s].result))) {
                firings.push_back(i);
                Trace(options, Format("fire: tick %g, trim %g (update %zu, buffer %u)", rows[i].tick, rows[i].trim,
                                      i, sounds[s].args[0]));
                break;
            }
        }
        if (!ok)
            return false;
    }
    // Must come before Kill, in which the gauge may release its sound device.
    if (options.drainSound)
        WaitForSound();
    Trace(options, Format("kill: after %zu updates", rows.size()));
    return Kill() && ModuleDeinit();
}

std::string ServiceCallText(const ServiceCall& call)
{
    // Mirrors the slots filled in MakeServiceTable; a service added there but not here would be
    // logged as "not offered".
    static const std::map<unsigned, const char*> names = {
        {24, "query element"},        {25, "install element"},     {27, "update element"},
        {28, "generate element"},     {29, "draw element"},        {31, "kill element"},
        {32, "install mouse areas"},  {33, "activate mouse areas"}, {34, "kill mouse areas"},
        {38, "register variable"},    {40, "refresh variable"},
    };
    auto it = names.find(call.index);
    return Format("service %u (%s): %s -> 0x%08X", call.index, it == names.end() ? "not offered" : it->second,
                  Hex(call.args).c_str(), call.result);
}

// The meaning of each argument depends on the operation, so the order used here must match the
// order in which the sound watch stores them.
std::string SoundCallText(const SoundCall& call)
{
    const auto& a = call.args;
    std::string text;
    switch (call.op) {
    case SoundOp::DirectSoundCreate:
        text = "DirectSoundCreate";
        break;
    case SoundOp::SetCooperativeLevel:
        text = Format("SetCooperativeLevel window 0x%08X, level %u", a[0], a[1]);
        break;
    case SoundOp::CreateSoundBuffer:
        text = Format("CreateSoundBuffer flags 0x%X, %u bytes, format %u, %u channels, %u Hz, %u bits: buffer %u",
                      a[0], a[1], a[2], a[3], a[4], a[5], a[6]);
        break;
    case SoundOp::Lock:
        text = Format("Lock buffer %u, offset %u, %u bytes, flags 0x%X", a[0], a[1], a[2], a[3]);
        break;
    case SoundOp::Unlock:
        text = Format("Unlock buffer %u, %u + %u bytes", a[0], a[1], a[2]);
        break;
    case SoundOp::Play:
        text = Format("Play buffer %u, flags 0x%X", a[0], a[1]);
        break;
    case SoundOp::Stop:
        text = Format("Stop buffer %u", a[0]);
        break;
    case SoundOp::GetStatus:
        text = Format("GetStatus buffer %u: 0x%X", a[0], a[1]);
        break;
    case SoundOp::ReleaseBuffer:
        text = Format("buffer %u released", a[0]);
        break;
    case SoundOp::ReleaseDevice:
        text = "device released";
        break;
    }
    // Zero is the success code of DirectSound calls, so a result is shown only when it says
    // something else.
    return call.result ? text + Format(" -> 0x%08X", call.result) : text;
}
