// The console face's words in a real console: this program makes one of its
// own, sets its output code page to 850 and then 437, runs the setup
// program's status in it on a folder with the aircraft "Do 27 Überführung",
// and reads the screen back. A raw write of the same ANSI bytes shows what a
// console does with them; a pipe gets the ANSI bytes as they always were.
// Wine's C runtime converts what it writes to a console itself, taking each
// byte for the character of the same number (Latin-1), which hides the
// fault for "Ü"; a second aircraft has an en dash, which code page 1252 has
// at 0x96 and Latin-1 has not, so that only the ANSI code page's conversion
// shows it as spelled.
#include "setup/console/console_text.h"
#include "testrig/child_process.h"
#include "testrig/scratch_folder.h"
#include "testrig/unix_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <io.h>
#include <string>
#include <vector>

namespace {

const std::string SETUP_EXE = FromUnix(SETUP_EXE_UNIX_PATH);

// The names in the ANSI code page (1252), as the work holds them, and as spelled.
const char NAME_ANSI[] = "Do 27 \xDC" "berf\xFC" "hrung";
const wchar_t NAME_SPELLED[] = L"Do 27 \u00DCberf\u00FChrung";
const char DASHED_ANSI[] = "Bo 208 \x96 Junior";
const wchar_t DASHED_SPELLED[] = L"Bo 208 \u2013 Junior";

// An aircraft whose panel has the gauge, so that status names its panel.cfg.
void MakeAircraft(const char* name)
{
    const std::string panel = std::string("Aircraft\\") + name + "\\Panel";
    CreateDirectoryA("Aircraft", nullptr);
    CreateDirectoryA((std::string("Aircraft\\") + name).c_str(), nullptr);
    CreateDirectoryA(panel.c_str(), nullptr);
    HANDLE file = CreateFileA((panel + "\\panel.cfg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    const char text[] = "[Window00]\r\ngauge00=VELK_Trim_Sound, 5, 6\r\n";
    DWORD written = 0;
    WriteFile(file, text, sizeof text - 1, &written, nullptr);
    CloseHandle(file);
}

// A fresh screen buffer of the process's console, wide enough that no line
// wraps, which the child inherits as its stdout and stderr.
HANDLE NewScreen()
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                              &inherit, CONSOLE_TEXTMODE_BUFFER, nullptr);
    EXPECT_NE(screen, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetConsoleScreenBufferSize(screen, COORD{400, 60}));
    return screen;
}

// The screen's rows, trailing blanks cut, empty rows at the end left out,
// each ended by "\n".
std::wstring ScreenText(HANDLE screen)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    EXPECT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
    std::wstring text, blankRows;
    std::vector<wchar_t> row(info.dwSize.X);
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, row.data(), DWORD(row.size()), COORD{0, y}, &read);
        std::wstring line(row.data(), read);
        line.erase(line.find_last_not_of(L' ') + 1);
        if (line.empty()) {
            blankRows += L"\n";
            continue;
        }
        text += blankRows + line + L"\n";
        blankRows.clear();
    }
    return text;
}

struct ChildRun {
    DWORD exitCode = 0;
    std::string piped;  // what came through the pipe, when there was one
};

// The setup program with arguments in the current folder, its stdout and
// stderr to `output`, or to a pipe read whole when output is nullptr.
ChildRun RunSetup(const std::string& arguments, HANDLE output, const char* language = "en")
{
    ChildRun run;
    HANDLE readEnd = nullptr;
    if (output == nullptr) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        EXPECT_TRUE(CreatePipe(&readEnd, &output, &inherit, 0));
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    }
    const ChildHandles handles = {GetStdHandle(STD_INPUT_HANDLE), output, output};
    ChildStart how;
    how.handles = &handles;
    PROCESS_INFORMATION process;
    // In English unless asked: most words below are the English ones.
    EXPECT_TRUE(StartChild(SETUP_EXE, arguments + " --language " + language, &process, how));
    if (readEnd != nullptr) {
        CloseHandle(output);
        char chunk[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            run.piped.append(chunk, got);
        CloseHandle(readEnd);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return run;
}

// ANSI bytes as the screen shows them when they are written as they are:
// each byte one character of the console's code page.
std::wstring AsCodePage(const std::string& bytes, UINT codePage)
{
    std::wstring wide(bytes.size() * 2 + 1, L'\0');
    wide.resize(MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), &wide[0], int(wide.size())));
    return wide;
}

class ConsoleText : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 1252u) << "the names below are spelled in code page 1252";
        MakeAircraft(NAME_ANSI);
        MakeAircraft(DASHED_ANSI);
        // A console of this process's own, whatever it was started with.
        FreeConsole();
        ASSERT_TRUE(AllocConsole());
    }
    void TearDown() override { FreeConsole(); }
    ScratchFolder folder;
};

struct CodePageCase {
    UINT codePage;
    const wchar_t* garbled;  // NAME_ANSI written as bytes: 0xDC and 0xFC in this code page
};

TEST_F(ConsoleText, StatusShowsTheNameAsSpelledUnder850And437AndAPipeGetsTheAnsiBytes)
{
    const CodePageCase cases[] = {
        {850, L"Do 27 \u2584berf\u00B3hrung"},  // "▄berf³hrung"
        {437, L"Do 27 \u2584berf\u207Fhrung"},  // "▄berfⁿhrung"
    };
    const ChildRun piped = RunSetup("status", nullptr);
    // The pipe's bytes: the ANSI code page's, with the C runtime's line ends.
    ASSERT_NE(piped.piped.find(std::string("Aircraft\\") + NAME_ANSI + "\\Panel\\panel.cfg line 2: [Window00] has the gauge"),
              std::string::npos)
        << piped.piped;
    std::string pipedLines = piped.piped;
    for (size_t at; (at = pipedLines.find("\r\n")) != std::string::npos;)
        pipedLines.erase(at, 1);
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        ASSERT_TRUE(SetConsoleOutputCP(c.codePage));
        ASSERT_EQ(GetConsoleOutputCP(), c.codePage);
        // The fault a raw write shows in this console.
        HANDLE raw = NewScreen();
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(raw, NAME_ANSI, sizeof NAME_ANSI - 1, &written, nullptr));
        EXPECT_EQ(ScreenText(raw), std::wstring(c.garbled) + L"\n");
        CloseHandle(raw);

        HANDLE screen = NewScreen();
        const ChildRun shown = RunSetup("status", screen);
        const std::wstring text = ScreenText(screen);
        CloseHandle(screen);
        EXPECT_EQ(shown.exitCode, piped.exitCode);
        EXPECT_NE(text.find(std::wstring(L"Aircraft\\") + NAME_SPELLED + L"\\Panel\\panel.cfg line 2"), std::wstring::npos)
            << ::testing::PrintToString(text);
        EXPECT_NE(text.find(std::wstring(L"Aircraft\\") + DASHED_SPELLED + L"\\Panel\\panel.cfg line 2"), std::wstring::npos);
        EXPECT_EQ(text.find(c.garbled), std::wstring::npos);
        // Every line the pipe got, and no other, as spelled.
        EXPECT_EQ(text, AsCodePage(pipedLines, 1252));
    }
}

// A refusal goes to stderr the same way: as spelled in the console.
TEST_F(ConsoleText, AnErrorShowsTheNameAsSpelled)
{
    ASSERT_TRUE(SetConsoleOutputCP(850));
    HANDLE screen = NewScreen();
    const ChildRun shown = RunSetup(std::string("add \"Aircraft\\") + DASHED_ANSI + "\\Panel\\nope.cfg\"", screen);
    const std::wstring text = ScreenText(screen);
    CloseHandle(screen);
    EXPECT_EQ(shown.exitCode, 1u);
    EXPECT_EQ(text, std::wstring(L"Aircraft\\") + DASHED_SPELLED + L"\\Panel\\nope.cfg: no such file or folder\n");
}

// The program's German sentences, narrowed to the ANSI code page as all its
// words are, reach a console of 850 and of 437 as spelled, and a pipe as
// the same lines in 1252.
TEST_F(ConsoleText, GermanStatusShowsItsUmlautsAsSpelledUnder850And437)
{
    const ChildRun piped = RunSetup("status", nullptr, "de");
    std::string pipedLines = piped.piped;
    for (size_t at; (at = pipedLines.find("\r\n")) != std::string::npos;)
        pipedLines.erase(at, 1);
    const std::wstring missing = L"Gauges\\VELK_Trim_Sound.gau: fehlt; der Simulator l\u00E4" "dt Gauges nur aus seinem Ordner Gauges\n";
    ASSERT_NE(AsCodePage(pipedLines, 1252).find(missing), std::wstring::npos) << piped.piped;
    for (UINT codePage : {850u, 437u}) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(SetConsoleOutputCP(codePage));
        HANDLE screen = NewScreen();
        const ChildRun shown = RunSetup("status", screen, "de");
        const std::wstring text = ScreenText(screen);
        CloseHandle(screen);
        EXPECT_EQ(shown.exitCode, 1u);
        EXPECT_NE(text.find(missing), std::wstring::npos) << ::testing::PrintToString(text);
        EXPECT_EQ(text, AsCodePage(pipedLines, 1252));
    }
}

// German words held as UTF-16, through the same writer: every umlaut as
// spelled in a console of 850 and of 437, whose code pages have them at
// other numbers than 1252; to a file in the ANSI code page, as the rest.
TEST_F(ConsoleText, GermanWordsShowAsSpelledInAConsoleAndGoToAFileInTheAnsiCodePage)
{
    const std::wstring words = L"Lautst\u00E4rke 60 %: \u00FCbersteuert, Gr\u00F6\u00DFe \u00C4 \u00D6 \u00DC\n";
    // In 1252, with the C runtime's text mode's line end.
    const std::string ansi = "Lautst\xE4rke 60 %: \xFC" "bersteuert, Gr\xF6\xDF" "e \xC4 \xD6 \xDC\r\n";
    HANDLE before = GetStdHandle(STD_OUTPUT_HANDLE);
    for (UINT codePage : {850u, 437u}) {
        SCOPED_TRACE(codePage);
        ASSERT_TRUE(SetConsoleOutputCP(codePage));
        HANDLE screen = NewScreen();
        SetStdHandle(STD_OUTPUT_HANDLE, screen);
        ConsoleWrite(stdout, words);
        SetStdHandle(STD_OUTPUT_HANDLE, before);
        EXPECT_EQ(ScreenText(screen), words);
        CloseHandle(screen);
    }
    // stdout to a file, as "> file" gives it: no console behind it.
    const std::string file = folder.Path() + "\\out.txt";
    std::fflush(stdout);
    const int kept = _dup(1);
    ASSERT_GE(kept, 0);
    ASSERT_NE(std::freopen(file.c_str(), "w", stdout), nullptr);
    DWORD mode = 0;
    const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
    if (!console)
        ConsoleWrite(stdout, words);
    std::fflush(stdout);
    // The test's own stdout back for the test's report.
    _dup2(kept, 1);
    _close(kept);
    SetStdHandle(STD_OUTPUT_HANDLE, before);
    ASSERT_FALSE(console) << "stdout to a file still reached the console";
    HANDLE read = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(read, INVALID_HANDLE_VALUE);
    char bytes[256];
    DWORD got = 0;
    ReadFile(read, bytes, sizeof bytes, &got, nullptr);
    CloseHandle(read);
    EXPECT_EQ(std::string(bytes, got), ansi);
}

} // namespace
