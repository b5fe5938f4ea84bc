// A program run as a child of a test, as a person would run it: its output
// goes to files of the test's own (tests run side by side in one folder),
// and a child that has not ended after a minute is taken for hung and ended.
// StartChild is the one way the tests start a program.
#pragma once

#include <windows.h>

#include <string>

#include "testrig/file_bytes.h"

// A child's standard handles, inherited from the test.
struct ChildHandles {
    HANDLE in, out, err;
};

// Starts exe with arguments: its command line is the program's name quoted,
// then the arguments, as a shell writes it. With handles, those are its
// standard handles; without, it has its own. False when it cannot start.
inline bool StartChild(const std::string& exe, const std::string& arguments, PROCESS_INFORMATION* process,
                       const ChildHandles* handles = nullptr)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (handles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = handles->in;
        startup.hStdOutput = handles->out;
        startup.hStdError = handles->err;
    }
    std::string command = "\"" + exe + "\" " + arguments;
    *process = {};
    return CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, handles != nullptr, 0, nullptr, nullptr,
                          &startup, process) != 0;
}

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
    const ChildHandles handles = {GetStdHandle(STD_INPUT_HANDLE), out, err};
    PROCESS_INFORMATION process = {};
    ChildOutcome outcome = {false, ~0u, "", ""};
    if (StartChild(exe, arguments, &process, &handles)) {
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
