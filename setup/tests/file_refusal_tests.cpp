// Which refused writes are said as a folder only an administrator may
// change: access denied (or a missing privilege) to a program that is not
// elevated, on every step but moving over an existing file, where another
// program holding the file open is refused the same way. And the way out:
// what Run as administrator hands the shell.
#include "setup/work/elevated_start.h"
#include "setup/work/file_refusal.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

struct RefusalCase {
    FileStep step;
    DWORD error;
    bool elevated;
    FileRefusal expected;
};

TEST(FileRefusal, OnlyADeniedWriteOfAProgramNotElevatedIsAnAdministratorsOne)
{
    const RefusalCase cases[] = {
        {FileStep::Open, ERROR_ACCESS_DENIED, false, FileRefusal::AdminOnly},
        {FileStep::Backup, ERROR_ACCESS_DENIED, false, FileRefusal::AdminOnly},
        {FileStep::Scratch, ERROR_ACCESS_DENIED, false, FileRefusal::AdminOnly},
        {FileStep::Place, ERROR_ACCESS_DENIED, false, FileRefusal::AdminOnly},
        {FileStep::Scratch, ERROR_PRIVILEGE_NOT_HELD, false, FileRefusal::AdminOnly},
        {FileStep::Replace, ERROR_ACCESS_DENIED, false, FileRefusal::Platform},
        {FileStep::Scratch, ERROR_ACCESS_DENIED, true, FileRefusal::Platform},
        {FileStep::Scratch, ERROR_WRITE_PROTECT, false, FileRefusal::Platform},
        {FileStep::Scratch, ERROR_SHARING_VIOLATION, false, FileRefusal::Platform},
        {FileStep::Scratch, ERROR_DISK_FULL, false, FileRefusal::Platform},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << ", error " << c.error << ", elevated " << c.elevated);
        const FileProblem problem = WriteRefused(c.step, c.error, c.elevated);
        EXPECT_EQ(problem.refusal, c.expected);
        EXPECT_EQ(problem.step, c.step);
        EXPECT_EQ(problem.error, c.error);
        EXPECT_EQ(RefusalAdvice(problem),
                  c.expected == FileRefusal::AdminOnly ? Advice::RunAsAdministrator : Advice::None);
    }
}

// The program itself, "runas", the folder as one argument, however it is
// spelled, and the language the window speaks: the command line read as
// Windows reads it gives them back.
TEST(ElevatedStart, IsThisProgramRunAsAdministratorOnTheFolderInItsLanguage)
{
    char own[MAX_PATH];
    GetModuleFileNameA(nullptr, own, sizeof own);
    const std::pair<Language, const wchar_t*> languages[] = {{Language::English, L"en"}, {Language::German, L"de"}};
    for (const auto& language : languages)
    for (const std::string folder : {"C:\\FS98", "C:\\Program Files\\Microsoft Games\\FS98", "D:\\"}) {
        SCOPED_TRACE(folder);
        const ElevatedStart start = ElevatedStartOn(folder, language.first);
        EXPECT_EQ(start.verb, "runas");
        EXPECT_EQ(start.program, own);
        EXPECT_EQ(start.folder, folder);
        const std::wstring line = L"VELK_Trim_Sound_Setup.exe " + std::wstring(start.parameters.begin(), start.parameters.end());
        int count = 0;
        wchar_t** words = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(words, nullptr);
        ASSERT_EQ(count, 4) << start.parameters;
        EXPECT_EQ(std::wstring(words[1]), std::wstring(folder.begin(), folder.end()));
        EXPECT_EQ(std::wstring(words[2]), L"--language");
        EXPECT_EQ(std::wstring(words[3]), language.second);
        LocalFree(words);
    }
}

} // namespace
