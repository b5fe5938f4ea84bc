// The unhandled-exception filter that names a crash and ends the process.
// It runs on the thread that crashed, in a process that may be damaged: no
// heap, no C stdio (another thread may hold its lock), no loader lock (the
// module is named from the image's own export directory).
#include "crash_report/crash_report.h"

#include "image_exports/image_exports.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Only the pointer is held. This default stands until CrashReportInstall replaces it.
const char* crashProgram = "program";
void (*crashNotes)(const EXCEPTION_RECORD& exception) = nullptr;
// Null until CrashReportInstall runs. ModuleText compares it with the base of the crashed image to
// decide whether programFile may name it.
const BYTE* programBase = nullptr;  // the program's image, which has no exports to name it
char programFile[MAX_PATH] = "";

const char* ExceptionName(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_IN_PAGE_ERROR: return "in-page error";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer divide by zero";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "floating-point divide by zero";
    case EXCEPTION_FLT_INVALID_OPERATION: return "floating-point invalid operation";
    case EXCEPTION_FLT_OVERFLOW: return "floating-point overflow";
    case EXCEPTION_FLT_UNDERFLOW: return "floating-point underflow";
    case EXCEPTION_FLT_INEXACT_RESULT: return "floating-point inexact result";
    case EXCEPTION_FLT_DENORMAL_OPERAND: return "floating-point denormal operand";
    case EXCEPTION_FLT_STACK_CHECK: return "floating-point stack check";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_BREAKPOINT: return "breakpoint";
    case EXCEPTION_SINGLE_STEP: return "single step";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "datatype misalignment";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_NONCONTINUABLE_EXCEPTION: return "noncontinuable exception";
    case EXCEPTION_INVALID_DISPOSITION: return "invalid disposition";
    case EXCEPTION_INVALID_HANDLE: return "invalid handle";
    case 0xC0000374: return "heap corruption";
    case 0xC0000409: return "stack buffer overrun";
    default: return "unknown exception";
    }
}

}  // namespace

const char* CrashReportImageName(const void* image)
{
    ImageExports exports;
    return ImageExportsOfModule(image, &exports) == ImageExportsFound::TABLE ? exports.name : nullptr;
}

namespace {

// "module dsound.dll+0x1a2b", or "no module" for an address outside any image.
void ModuleText(uintptr_t address, char* text, size_t size)
{
    // VirtualQuery finds the image from the address alone. AllocationBase is the start of the
    // whole mapping, while BaseAddress would give only the run of pages around the address. The
    // offset is counted from there: address 0x10001A2B in an image mapped at 0x10000000 prints
    // +0x1A2B.
    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(reinterpret_cast<void*>(address), &region, sizeof region) || region.Type != MEM_IMAGE ||
        !region.AllocationBase) {
        snprintf(text, size, "no module");
        return;
    }
    auto* base = static_cast<const BYTE*>(region.AllocationBase);
    // An empty programFile, or an image without an export name, leads on to the last form below,
    // which prints the base address itself.
    const char* name = base == programBase && programFile[0]
                           ? programFile
                           : CrashReportImageName(base);
    unsigned offset = static_cast<unsigned>(address - reinterpret_cast<uintptr_t>(base));
    if (name)
        snprintf(text, size, "module %s+0x%X", name, offset);
    else
        snprintf(text, size, "module at 0x%08X+0x%X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(base)),
                 offset);
}

// Builds the line in buffers on the crashed thread's stack, writes it, runs the notes and then
// ends the process, so control goes back neither to the fault nor to the system's own crash
// handling.
LONG WINAPI CrashFilter(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    DWORD code = record.ExceptionCode;
    auto address = reinterpret_cast<uintptr_t>(record.ExceptionAddress);
    char access[64] = "";
    // These two exceptions carry the kind of access in the first parameter and the data address in
    // the second. For others the text stays empty, and as it brings its own leading space the line
    // reads "(access violation reading address 0x00000000)" or "(integer divide by zero)".
    if ((code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_IN_PAGE_ERROR) && record.NumberParameters >= 2)
        snprintf(access, sizeof access, " %s address 0x%08X",
                 record.ExceptionInformation[0] == 0   ? "reading"
                 : record.ExceptionInformation[0] == 8 ? "executing"
                                                       : "writing",
                 static_cast<unsigned>(record.ExceptionInformation[1]));
    char module[MAX_PATH + 32];
    ModuleText(address, module, sizeof module);
    char line[MAX_PATH + 256];
    int n = snprintf(line, sizeof line, "%s: crashed: exception 0x%08lX (%s%s) at 0x%08X in thread %lu (%s)\n",
                     crashProgram, code, ExceptionName(code), access, static_cast<unsigned>(address),
                     GetCurrentThreadId(), module);
    DWORD written;
    // snprintf returns the length it wanted, not the length it stored. When the line was cut, n is
    // at least the buffer's size, so strlen gives the bytes that are really there.
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, n > 0 && n < int(sizeof line) ? n : int(strlen(line)), &written,
              nullptr);
    if (crashNotes)
        crashNotes(record);
    // TerminateProcess runs no exit handlers and no DLL detach code, which could wait for a lock
    // the crashed thread holds. Code 0xC0000094 has low byte 0x94 and is kept; 0xC0000100 has low
    // byte 0 and becomes 0xC0000001.
    TerminateProcess(GetCurrentProcess(), (code & 0xFF) ? code : 0xC0000001);
    return EXCEPTION_EXECUTE_HANDLER;  // not reached
}

}  // namespace

void CrashReportInstall(const char* program)
{
    crashProgram = program;
    programBase = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    // A result equal to the buffer's size means a truncated path. programFile then stays empty.
    if (n > 0 && n < sizeof path) {
        const char* base = strrchr(path, '\\');
        snprintf(programFile, sizeof programFile, "%s", base ? base + 1 : path);
    }
    // Set last, so that the filter finds the names above already filled in. It replaces the
    // process's earlier filter, which is not chained to.
    SetUnhandledExceptionFilter(CrashFilter);
}

// May be called before or after CrashReportInstall. A second call replaces the first, and null
// turns the notes off.
void CrashReportThen(void (*notes)(const EXCEPTION_RECORD& exception))
{
    crashNotes = notes;
}
