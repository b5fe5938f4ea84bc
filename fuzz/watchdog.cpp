// The hang watchdog. The main thread of a hung case may hold the heap lock
// (Wine's heap checking walks the heap under it) or C stdio's lock, so the
// watchdog uses neither: it writes a line it formats into a static buffer
// with WriteFile, and ends the process with TerminateProcess (ExitProcess
// runs the DLLs' detach code, which can wait on those locks). Where the main
// thread stands is taken by a second thread, made beforehand, that the
// watchdog waits for a few seconds only: a thread Wine cannot suspend at
// once must not keep a hung process alive. Under Wine a new thread takes the
// heap lock while it starts, so both threads are running before the first
// case does.
#include "fuzz/watchdog.h"

#include "crash_report/crash_report.h"

#include <windows.h>

namespace {

volatile LONG progress = 0;
volatile uint64_t runningCase = 0;
uint64_t watchedSeed = 0;
unsigned limitSeconds = 30;
const unsigned lookSeconds = 5;
HANDLE mainThread = nullptr;
const BYTE* programBase = nullptr;
HANDLE lookRequest = nullptr, lookDone = nullptr;
HANDLE running[2];

// One line of text without the heap.
struct Line {
    char text[1024];
    unsigned n = 0;
    void Add(const char* s)
    {
        while (*s && n < sizeof text - 2)
            text[n++] = *s++;
    }
    void Number(uint64_t v)
    {
        char digits[24];
        int d = 0;
        do
            digits[d++] = char('0' + v % 10);
        while ((v /= 10) != 0);
        while (d > 0 && n < sizeof text - 2)
            text[n++] = digits[--d];
    }
    void Hex(uint32_t v)
    {
        Add("0x");
        for (int shift = 28; shift >= 0 && n < sizeof text - 2; shift -= 4)
            text[n++] = "0123456789ABCDEF"[(v >> shift) & 15];
    }
    // To stdout, which the run reads, and to stderr.
    void Write()
    {
        text[n++] = '\n';
        DWORD written;
        WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, n, &written, nullptr);
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, n, &written, nullptr);
        n = 0;
    }
};

Line hangLine, lookLine;

// The name in a DLL's export directory; the program's image has none.
const char* ImageName(const BYTE* base)
{
    if (base == programBase)
        return "fuzz.exe";
    return CrashReportImageName(base);
}

// " name+0xOFFSET" for an address in executable code of an image; false
// for any other address.
bool AddCodeAddress(Line& line, uint32_t address)
{
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(reinterpret_cast<void*>(uintptr_t(address)), &region, sizeof region) ||
        region.Type != MEM_IMAGE || region.State != MEM_COMMIT ||
        !(region.Protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY)))
        return false;
    auto* base = static_cast<const BYTE*>(region.AllocationBase);
    const char* name = ImageName(base);
    line.Add(" ");
    if (name)
        line.Add(name);
    else
        line.Hex(uint32_t(uintptr_t(base)));
    line.Add("+");
    line.Hex(address - uint32_t(uintptr_t(base)));
    return true;
}

// Where the main thread stands: its instruction pointer and the code
// addresses on the top of its stack (return addresses, mostly).
DWORD WINAPI LookAtMainThread(void*)
{
    SetEvent(running[0]);
    WaitForSingleObject(lookRequest, INFINITE);
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
    const char* failed = SuspendThread(mainThread) == DWORD(-1)     ? "SuspendThread"
                         : !GetThreadContext(mainThread, &context) ? "GetThreadContext"
                                                                   : nullptr;
    if (failed) {
        lookLine.Add("hang: where the main thread stands cannot be read: ");
        lookLine.Add(failed);
        lookLine.Add(" failed with error ");
        lookLine.Number(GetLastError());
        lookLine.Write();
        SetEvent(lookDone);
        return 0;
    }
    lookLine.Add("hang: main thread at");
    if (!AddCodeAddress(lookLine, context.Eip)) {
        lookLine.Add(" ");
        lookLine.Hex(context.Eip);
    }
    lookLine.Add(", esp ");
    lookLine.Hex(context.Esp);
    lookLine.Write();
    lookLine.Add("hang: code addresses on its stack:");
    MEMORY_BASIC_INFORMATION stack;
    if (VirtualQuery(reinterpret_cast<void*>(uintptr_t(context.Esp)), &stack, sizeof stack)) {
        const auto* word = reinterpret_cast<const uint32_t*>(uintptr_t(context.Esp) & ~uintptr_t(3));
        const auto* end = reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(stack.BaseAddress) +
                                                            stack.RegionSize);
        for (unsigned found = 0, read = 0; word < end && found < 24 && read < 4096; ++word, ++read)
            found += AddCodeAddress(lookLine, *word);
    }
    lookLine.Write();
    SetEvent(lookDone);
    return 0;
}

DWORD WINAPI Watch(void*)
{
    SetEvent(running[1]);
    LONG seen = progress;
    for (unsigned still = 0;;) {
        Sleep(1000);
        if (progress != seen) {
            seen = progress;
            still = 0;
        } else if (++still == limitSeconds) {
            hangLine.Add("hang: case ");
            hangLine.Number(runningCase);
            hangLine.Add(" of seed ");
            hangLine.Number(watchedSeed);
            hangLine.Add(" made no progress for ");
            hangLine.Number(limitSeconds);
            hangLine.Add(" s");
            hangLine.Write();
            SetEvent(lookRequest);
            if (WaitForSingleObject(lookDone, lookSeconds * 1000) != WAIT_OBJECT_0) {
                hangLine.Add("hang: where the main thread stands was not read: Wine had not stopped it after ");
                hangLine.Number(lookSeconds);
                hangLine.Add(" s");
                hangLine.Write();
            }
            TerminateProcess(GetCurrentProcess(), 4);
            // Not seen; the slower way out is better than none.
            hangLine.Add("hang: TerminateProcess failed with error ");
            hangLine.Number(GetLastError());
            hangLine.Write();
            ExitProcess(4);
        }
    }
}

}  // namespace

void WatchdogStart(uint64_t seed, unsigned seconds)
{
    watchedSeed = seed;
    limitSeconds = seconds;
    programBase = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &mainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    lookRequest = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    lookDone = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    for (HANDLE& event : running)
        event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, LookAtMainThread, nullptr, 0, nullptr));
    CloseHandle(CreateThread(nullptr, 0, Watch, nullptr, 0, nullptr));
    // Under load a thread may start some milliseconds later; started after
    // a case took the heap lock, it would wait for that lock for ever.
    WaitForMultipleObjects(2, running, TRUE, INFINITE);
}

void WatchdogTick(uint64_t n)
{
    runningCase = n;
    InterlockedIncrement(&progress);
}
