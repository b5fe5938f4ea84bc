// Which refused writes are said as a folder only an administrator may
// change: access denied (or a missing privilege) to a program that is not
// elevated, on every step but moving over an existing file, where another
// program holding the file open is refused the same way.
#include "setup/work/file_refusal.h"

#include <gtest/gtest.h>
#include <windows.h>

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

} // namespace
