// The elevation of the process, from its token, and the refusals it makes
// an administrator's.
#include "setup/work/file_refusal.h"

#include <windows.h>

bool ProcessIsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    // TokenElevation is new in Vista: XP refuses the class, which is "not elevated".
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const bool asked = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    CloseHandle(token);
    return asked && elevation.TokenIsElevated != 0;
}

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
