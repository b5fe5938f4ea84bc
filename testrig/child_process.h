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

// Where a child's start differs from the test's own.
struct ChildStart {
    const ChildHandles* handles = nullptr;  // its standard handles; none: its own
    std::string folder;                     // its current folder; "": the test's
    HANDLE token = nullptr;                 // another elevation's token (process_token.h); none: the test's
    DWORD flags = 0;                        // CreateProcess's, CREATE_NEW_CONSOLE to start it as Explorer does
};

// Starts exe with arguments: its command line is the program's name quoted,
// then the arguments, as a shell writes it. False when it cannot start.
inline bool StartChild(const std::string& exe, const std::string& arguments, PROCESS_INFORMATION* process,
                       const ChildStart& how = {})
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (how.handles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = how.handles->in;
        startup.hStdOutput = how.handles->out;
        startup.hStdError = how.handles->err;
    }
    std::string command = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    const BOOL inherit = how.handles != nullptr;
    const char* folder = how.folder.empty() ? nullptr : how.folder.c_str();
    *process = {};
    return (how.token ? CreateProcessAsUserA(how.token, exe.c_str(), &command[0], nullptr, nullptr, inherit,
                                             how.flags, nullptr, folder, &startup, process)
                      : CreateProcessA(exe.c_str(), &command[0], nullptr, nullptr, inherit, how.flags, nullptr,
                                       folder, &startup, process)) != 0;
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
    ChildStart how;
    how.handles = &handles;
    if (StartChild(exe, arguments, &process, how)) {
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
