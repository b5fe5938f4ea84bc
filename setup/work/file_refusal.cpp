// The refusals that the process's elevation makes an administrator's.
#include "setup/work/file_refusal.h"

#include <windows.h>

FileProblem WriteRefused(FileStep step, unsigned long error, bool elevated)
{
    const bool denied = error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD;
    if (denied && !elevated && step != FileStep::Replace)
        return {FileRefusal::AdminOnly, step, error};
    return {FileRefusal::Platform, step, error};
}

FileProblem WriteRefused(FileStep step, unsigned long error)
{
    return WriteRefused(step, error, ProcessIsElevated());
}

Advice RefusalAdvice(const FileProblem& problem)
{
    return problem.refusal == FileRefusal::AdminOnly ? Advice::RunAsAdministrator : Advice::None;
}
