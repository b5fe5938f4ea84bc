// The program panel_host.exe on a computer without a sound device (the
// ALSA configuration whose default device cannot open, for the whole
// program): a run in which the module could not open one is no clean run.
// It ends with a line that says so and counts the firings that would have
// sounded, and exits 4, unless the module also misbehaved. The same run
// with a device is in host_window_tests.cpp. The real module and the host
// look for the FS98MAIN window: this program runs under its lock.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "host_support.h"

namespace {

struct DeviceCase {
    const char* name;
    const char* module;  // a fake's name, or "" for the real module
    bool sound;          // Sound\VELK_Trim_Sound.wav in the run's folder
    DWORD exitCode;
    const char* lastLine;  // what the last line of stdout says after the failed creation
};

void PrintTo(const DeviceCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string LastLine(const std::string& out)
{
    std::string text = out;
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    const size_t newline = text.rfind('\n');
    return newline == std::string::npos ? text : text.substr(newline + 1);
}

class PanelHostWithoutDevice : public testing::TestWithParam<DeviceCase> {};

TEST_P(PanelHostWithoutDevice, EndsWithALineSayingSo)
{
    const DeviceCase& c = GetParam();
    const std::string folder = std::string("host_sim_") + c.name;
    SimFolderWithSound(folder);
    if (!c.sound)
        DeleteFileA((folder + "\\Sound\\VELK_Trim_Sound.wav").c_str());
    const std::string module = *c.module ? Fake(c.module) : FromUnix(TRIM_MODULE_PATH);
    Outcome o = RunProgram("--fast --folder " + folder + " " + module);
    RemoveFolderTree(folder);
    EXPECT_EQ(o.exitCode, c.exitCode) << o.out << o.err;
    // The code is the platform's: Wine 8 says 0x80070057, Wine 10 0x88780078.
    const std::string last = LastLine(o.out);
    const std::string opening = "no sound device: the module could not open one (DirectSoundCreate -> 0x";
    const std::string after = " in GaugeInstall), so it played nothing; " + std::string(c.lastLine);
    ASSERT_EQ(last.substr(0, opening.size()), opening) << o.out;
    const std::string code = last.substr(opening.size(), 8);
    EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << last;
    EXPECT_EQ(code[0], '8') << "a failure's code: " << last;
    EXPECT_EQ(last.substr(opening.size() + 8), after) << o.out;
    EXPECT_EQ(o.out.find("\nfire: "), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("no sound device"), o.out.rfind("no sound device")) << "said once: " << o.out;
}

// The real module along the default pilot: with a device it fires 10 times
// (host_window_tests.cpp), and those are the firings that would have sounded.
INSTANTIATE_TEST_SUITE_P(
    Runs, PanelHostWithoutDevice,
    testing::Values(
        DeviceCase{"RealModule", "", true, 4,
                   "10 firings would have sounded (the updates that opened Sound\\VELK_Trim_Sound.wav to play it)"},
        DeviceCase{"RealModuleWithoutItsSound", "", false, 4,
                   "and no update opened a sound file (Sound\\VELK_Trim_Sound.wav did not open)"},
        // A gauge that makes its sound in memory: the host cannot count for it.
        DeviceCase{"FakeModule", "fake_well", false, 4,
                   "and no update opened a file through mmioOpenA, so the host cannot tell which would have"},
        // A module that misbehaves is that first: exit 1, and the line still said.
        DeviceCase{"MisbehavingModule", "fake_update_unoffered", false, 1,
                   "and no update opened a file through mmioOpenA, so the host cannot tell which would have"}),
    [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

}  // namespace
