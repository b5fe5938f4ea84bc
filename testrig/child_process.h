// A program run as a child of a test, as a person would run it: its output
// goes to files of the test's own (tests run side by side in one folder),
// and a child that has not ended after a minute is taken for hung and ended.
#pragma once

#include <windows.h>

#include <string>

#include "testrig/file_bytes.h"

struct ChildOutcome {
    bool ended;       // it ended within the minute
    DWORD exitCode;   // ~0 when it could not be started
    std::string out;  // what it wrote, as written
    std::string err;
};

// Runs exe with arguments; its output goes to label_out.txt and label_err.txt.
inline ChildOutcome RunChild(const std::string& exe, const std::string& arguments, const std::string& label)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    const std::string outPath = label + "_out.txt", errPath = label + "_err.txt";
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::string command = "\"" + exe + "\" " + arguments;
    PROCESS_INFORMATION process = {};
    ChildOutcome outcome = {false, ~0u, "", ""};
    if (CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                       &process)) {
        outcome.ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
        if (!outcome.ended)
            TerminateProcess(process.hProcess, 1);
        GetExitCodeProcess(process.hProcess, &outcome.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(out);
    CloseHandle(err);
    outcome.out = ReadText(outPath);
    outcome.err = ReadText(errPath);
    return outcome;
}
