// The crash report in a test program and in panel_host.exe: a fault that no
// handler takes, in the main thread, a thread of ours, a thread of the
// system's pool or inside a system DLL, a stack overflow too, prints one
// line naming it and the thread, and ends the process at once with the
// exception code.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "testrig/child_process.h"
#include "crash_report/crash_report.h"

namespace {

const char CASE_VARIABLE[] = "CRASH_REPORT_CASE";

// The faults; each runs in the child program.
// Both operands and the address are read from volatiles: the compiler may
// not see the fault coming and drop it.
DWORD WINAPI DivideByZero(void*)
{
    volatile int one = 1, zero = 0;
    return one / zero;
}

DWORD WINAPI WriteToZero(void*)
{
    volatile uintptr_t zero = 0;
    *reinterpret_cast<volatile int*>(zero) = 1;
    return 0;
}

DWORD WINAPI ReadInsideMsvcrt(void*)
{
    // msvcrt's strlen reads the bad address itself, so the fault lies in it.
    auto length = reinterpret_cast<size_t(__cdecl*)(const char*)>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("msvcrt.dll"), "strlen")));
    return static_cast<DWORD>(length(reinterpret_cast<const char*>(0x10)));
}

volatile bool deeper = true;

// Each call keeps a page of its own, so the stack runs out in a few hundred.
DWORD WINAPI RecurseForever(void* depth)
{
    volatile char page[4096];
    page[0] = static_cast<char>(reinterpret_cast<uintptr_t>(depth));
    if (!deeper)
        return page[0];
    return RecurseForever(reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(depth) + 1)) + page[0];
}

void WaitForThread(LPTHREAD_START_ROUTINE routine)
{
    WaitForSingleObject(CreateThread(nullptr, 0, routine, nullptr, 0, nullptr), INFINITE);
}

// A program's own notes on the crash, as the mutation run's.
void Notes(const EXCEPTION_RECORD& exception)
{
    char text[64];
    const int n = snprintf(text, sizeof text, "notes: 0x%08lX\n", exception.ExceptionCode);
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, DWORD(n), &written, nullptr);
}

struct CrashCase {
    const char* name;
    void (*crash)();
    bool mainThread;         // the fault is in the child's main thread
    DWORD code;              // its exception code, also the exit code
    const char* what;        // as the line names it
    const char* module;      // the module named, without its offset
};

const CrashCase crashCases[] = {
    {"DivideInOwnThread", [] { WaitForThread(DivideByZero); }, false, EXCEPTION_INT_DIVIDE_BY_ZERO,
     "integer divide by zero", "crash_report_tests.exe"},
    {"WriteToZeroInPoolThread",
     [] {
         QueueUserWorkItem(WriteToZero, nullptr, WT_EXECUTEDEFAULT);
         Sleep(INFINITE);
     },
     false, EXCEPTION_ACCESS_VIOLATION, "access violation writing address 0x00000000", "crash_report_tests.exe"},
    {"ReadInsideSystemDll", [] { WaitForThread(ReadInsideMsvcrt); }, false, EXCEPTION_ACCESS_VIOLATION,
     "access violation reading address 0x00000010", "msvcrt.dll"},
    {"StackOverflowInOwnThread", [] { WaitForThread(RecurseForever); }, false, EXCEPTION_STACK_OVERFLOW,
     "stack overflow", "crash_report_tests.exe"},
    {"WriteToZeroInMainThread", [] { WriteToZero(nullptr); }, true, EXCEPTION_ACCESS_VIOLATION,
     "access violation writing address 0x00000000", "crash_report_tests.exe"},
    {"DivideWithNotes",
     [] {
         CrashReportThen(Notes);
         WaitForThread(DivideByZero);
     },
     false, EXCEPTION_INT_DIVIDE_BY_ZERO, "integer divide by zero", "crash_report_tests.exe"},
};

void PrintTo(const CrashCase& c, std::ostream* out)
{
    *out << c.name;
}

// The child the tests below run, with the case named in CASE_VARIABLE. It is
// a test only in a process where that variable is set, so the list of tests
// ctest reads never holds it, whatever it is called; a child renamed apart
// from CHILD_FILTER crashes nowhere, and every test below fails.
const char CHILD_FILTER[] = "--gtest_filter=CrashChild.Crashes";

class CrashChild : public testing::Test {
public:
    void TestBody() override
    {
        const char* name = getenv(CASE_VARIABLE);
        printf("main thread %lu\n", GetCurrentThreadId());
        fflush(stdout);
        for (const CrashCase& c : crashCases)
            if (std::string(c.name) == name)
                c.crash();
        FAIL() << "no crash case named " << name;
    }
};

const bool childRegistered = getenv(CASE_VARIABLE) &&
                             (testing::RegisterTest("CrashChild", "Crashes", nullptr, nullptr, __FILE__, __LINE__,
                                                    []() -> testing::Test* { return new CrashChild; }),
                              true);

std::string OwnPath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    return path;
}

std::string Hex(DWORD code)
{
    char text[16];
    snprintf(text, sizeof text, "0x%08lX", code);
    return text;
}

// The one line on stderr, split into its fields; false when it is not there.
struct CrashLine {
    std::string program, code, what, address, thread, module;
};

bool ParseCrashLine(const std::string& err, CrashLine& line)
{
    static const std::regex pattern(
        R"(^([^:\n]+): crashed: exception (0x[0-9A-F]{8}) \(([^)\n]+)\) at (0x[0-9A-F]{8}) in thread ([0-9]+) )"
        R"(\(module ([^+)\n]+)\+0x[0-9A-F]+\)\r?$)");
    std::smatch m;
    std::istringstream lines(err);
    std::string text;
    int found = 0;
    while (std::getline(lines, text))
        if (text.find("crashed:") != std::string::npos && ++found == 1 && std::regex_match(text, m, pattern))
            line = {m[1], m[2], m[3], m[4], m[5], m[6]};
    return found == 1 && !line.program.empty();
}

class CrashReport : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashReport, NamesTheCrashAndEndsWithItsCode)
{
    const CrashCase& c = GetParam();
    SetEnvironmentVariableA(CASE_VARIABLE, c.name);
    ChildOutcome o = RunChild(OwnPath(), CHILD_FILTER, std::string("crash_") + c.name);
    SetEnvironmentVariableA(CASE_VARIABLE, nullptr);

    ASSERT_TRUE(o.ended) << "the crashed child did not end\n" << o.err;
    EXPECT_EQ(o.exitCode, c.code) << Hex(o.exitCode);
    CrashLine line;
    ASSERT_TRUE(ParseCrashLine(o.err, line)) << "no single crash line on stderr:\n" << o.err;
    EXPECT_EQ(line.program, "crash_report_tests");
    EXPECT_EQ(line.code, Hex(c.code));
    EXPECT_EQ(line.what, c.what);
    EXPECT_EQ(line.module, c.module);
    unsigned long mainThread = 0;
    size_t at = o.out.find("main thread ");
    ASSERT_NE(at, std::string::npos) << o.out;
    ASSERT_EQ(sscanf(o.out.c_str() + at, "main thread %lu", &mainThread), 1) << o.out;
    EXPECT_EQ(line.thread == std::to_string(mainThread), c.mainThread) << "crash line: thread " << line.thread
                                                                        << ", main thread " << mainThread;
}

INSTANTIATE_TEST_SUITE_P(Faults, CrashReport, testing::ValuesIn(crashCases),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// The program's notes get the exception and come after the line, once.
TEST(CrashReportNotes, FollowTheLineWithTheException)
{
    SetEnvironmentVariableA(CASE_VARIABLE, "DivideWithNotes");
    ChildOutcome o = RunChild(OwnPath(), CHILD_FILTER, "crash_notes");
    SetEnvironmentVariableA(CASE_VARIABLE, nullptr);
    ASSERT_TRUE(o.ended) << o.err;
    const size_t line = o.err.find("crashed:");
    const size_t notes = o.err.find("notes: " + Hex(EXCEPTION_INT_DIVIDE_BY_ZERO));
    ASSERT_NE(line, std::string::npos) << o.err;
    ASSERT_NE(notes, std::string::npos) << o.err;
    EXPECT_LT(line, notes) << o.err;
    EXPECT_EQ(o.err.find("notes:", notes + 1), std::string::npos) << o.err;
}

TEST(CrashReportProgram, PanelHostNamesACrashInItsThread)
{
    char exe[MAX_PATH];
    GetFullPathNameA(PANEL_HOST_EXE, sizeof exe, exe, nullptr);
    ChildOutcome o = RunChild(exe, "--crash-in-thread", "crash_panel_host");
    ASSERT_TRUE(o.ended) << "the crashed panel host did not end\n" << o.err;
    EXPECT_EQ(o.exitCode, static_cast<DWORD>(EXCEPTION_INT_DIVIDE_BY_ZERO)) << Hex(o.exitCode);
    CrashLine line;
    ASSERT_TRUE(ParseCrashLine(o.err, line)) << "no single crash line on stderr:\n" << o.err;
    EXPECT_EQ(line.program, "panel_host");
    EXPECT_EQ(line.what, "integer divide by zero");
    EXPECT_EQ(line.module, "panel_host.exe");
}

}  // namespace
