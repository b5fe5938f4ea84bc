// What the panel host's tests share: the small fake gauge modules by name,
// the four rows they are run along, a run's options with its trace, and the
// program panel_host.exe run as a person runs it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/panel_host.h"
#include "testrig/built_paths.h"
#include "testrig/child_process.h"
#include "testrig/file_bytes.h"
// Address, as the tests of the real module have it.
#include "testrig/gauge_in_host.h"
#include "testrig/scratch_folder.h"

inline std::string Fake(const std::string& name)
{
    return FAKE_GAUGE_DIR "/" + name + ".gau";
}

// The fake module plays whenever the trim has moved 400 since its last play.
inline const std::vector<TimelineRow> fourRows = {{10, 0}, {11, 450}, {12, 550}, {13, 50}};

inline RunOptions Fast(std::vector<std::string>* trace = nullptr)
{
    RunOptions options;
    if (trace)
        options.trace = [trace](const std::string& line) { trace->push_back(line); };
    return options;
}

// The program, run as a person would; its line ends read as plain '\n'.
struct Outcome {
    DWORD exitCode;
    std::string out;
    std::string err;
};

inline Outcome RunProgram(const std::string& arguments)
{
    // Tests run side by side in one folder: each writes files of its own.
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::erase(name, '/');
    char exe[MAX_PATH];
    GetFullPathNameA(PANEL_HOST_EXE, sizeof exe, exe, nullptr);
    ChildOutcome child = RunChild(exe, arguments, "host_" + name);
    std::erase(child.out, '\r');
    std::erase(child.err, '\r');
    return {child.exitCode, child.out, child.err};
}

// A simulator folder for the program's --folder, in the tests' folder, with
// the default sound in place.
inline std::string SimFolderWithSound(const std::string& folder)
{
    RemoveFolderTree(folder);
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\Sound").c_str(), nullptr);
    WriteFileBytes(folder + "\\Sound\\VELK_Trim_Sound.wav", ReadBytes(FromUnix(TRIM_EXAMPLE_WAV)));
    return folder;
}
