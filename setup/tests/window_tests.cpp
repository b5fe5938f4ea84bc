// The setup program's window, driven under Wine as a user drives it, on
// simulator folders of the tests' own: checks on the panel list against the
// bytes the console's add and remove give, an alias panel, a read-only
// panel, sounds dropped and chosen through the file dialog that are put in
// place as they are, converted or refused, Play heard in the capture as the
// model of the sound cue fills its buffer, the look of Common Controls 6,
// and the layout at two sizes.
#include "window_driver.h"

#include "setup/words/message_text.h"
#include "testrig/built_paths.h"
#include "testrig/capture_reader.h"
#include "testrig/child_process.h"
#include "testrig/file_bytes.h"
#include "testrig/process_token.h"
#include "testrig/scratch_folder.h"
#include "testrig/unix_path.h"
#include "testrig/wave_model.h"
// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#include "testrig/tone_wave.h"
#pragma GCC diagnostic pop

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cwctype>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The question before a very quiet or clipped sound is put in place, by its title.
const std::string LEVEL_QUESTION_TITLE = FormatMessageText(MessageId::LevelQuestionTitle);

const std::string SETUP_EXE = FromUnix(SETUP_EXE_UNIX_PATH);

// A compressed sound of window_sounds.py, as Windows names it.
std::string WindowSound(const std::string& name)
{
    return FromUnix(WINDOW_SOUNDS_UNIX_DIR) + "\\" + name;
}
const std::string SOUND = "Sound\\VELK_Trim_Sound.wav";
const std::string GAUGE = "Gauges\\VELK_Trim_Sound.gau";

std::string Join(const std::string& folder, const std::string& name)
{
    return folder + "\\" + name;
}

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void MakeFolders(const std::string& path)
{
    for (size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
}

// The file written whole, its folders made first.
void WriteWithFolders(const std::string& path, const std::string& bytes)
{
    MakeFolders(path.substr(0, path.find_last_of('\\')));
    WriteFileText(path, bytes);
}

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Every file under a folder with its bytes, to see that nothing changed.
void Snapshot(const std::string& folder, const std::string& prefix, std::vector<std::string>& files)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(Join(folder, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            Snapshot(Join(folder, name), prefix + name + "\\", files);
        else
            files.push_back(prefix + name + "=" + ReadText(Join(folder, name)));
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

std::vector<std::string> Snapshot(const std::string& folder)
{
    std::vector<std::string> files;
    Snapshot(folder, "", files);
    return files;
}

// Two files' bytes alike, or where they first differ.
testing::AssertionResult SameBytes(const std::string& a, const std::string& b)
{
    if (a == b)
        return testing::AssertionSuccess();
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return testing::AssertionFailure() << a.size() << " and " << b.size() << " bytes, differing from byte " << at;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1)
        lines.push_back(text.substr(begin, end > begin && text[end - 1] == '\r' ? end - begin - 1 : end - begin));
    return lines;
}

// The console program run in `folder`, as a user runs it in the simulator
// folder: its exit code and its lines, stdout then stderr.
struct Console {
    DWORD code;
    std::vector<std::string> out;
    std::vector<std::string> err;
};
// Every run in English unless it names its language: the tests read the English words.
std::string InEnglish(const std::string& arguments)
{
    return arguments.find("--language") != std::string::npos ? arguments : arguments + " --language en";
}

Console RunConsole(const std::string& folder, const std::string& arguments)
{
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    // Never in the test's own folder: a file made there would be found by
    // other tests' programs, whose own folder it is.
    if (!SetCurrentDirectoryA(folder.c_str()))
        return {~0u, {}, {"cannot work in " + folder}};
    const ChildOutcome outcome = RunChild(SETUP_EXE, InEnglish(arguments), folder + " output");
    SetCurrentDirectoryA(before);
    return {outcome.exitCode, Lines(outcome.out), Lines(outcome.err)};
}

// The window's log lines after the first `from`.
std::vector<std::string> LogSince(const SetupWindowDriver& window, size_t from)
{
    const std::vector<std::string> log = window.Log();
    return std::vector<std::string>(log.begin() + std::min(from, log.size()), log.end());
}

// 16-bit mono at 22050 Hz: `first` samples at +level, `rest` at -level.
Bytes TwoLevels(int first, int rest, int16_t level = 8000)
{
    return Pcm16Wave(Levels({{size_t(first), level / 32768.0}, {size_t(rest), -level / 32768.0}}));
}

// A short square tone in any sample format, for the sound cases: at 0.31
// of full scale in 16 bits, 0.39 in 8, 0.24 in 24 and 0.5 as float.
Bytes Tone(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int frames, bool silent = false)
{
    const double peak = silent                        ? 0.0
                        : tag == WAVE_FORMAT_IEEE_FLOAT ? 0.5
                        : bits == 8                     ? 50 / 128.0
                        : bits == 24                    ? 2000000 / 8388608.0
                                                        : 10000 / 32768.0;
    return ToneWave(SquareTone(peak, size_t(frames)), {tag, channels, rate, bits});
}

// The extensible form holding 16-bit PCM: what many editors write.
Bytes Extensible16()
{
    Bytes body = FormatBody(0xFFFE, 1, 22050, 16);
    PutU16(body, 22);
    PutU16(body, 16);      // valid bits
    PutU32(body, 0x4);     // front centre
    const uint8_t pcm[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    body.insert(body.end(), pcm, pcm + 16);
    Bytes data;
    for (int f = 0; f < 4000; ++f)
        PutU16(data, uint16_t(int16_t((f / 20) % 2 ? 9000 : -9000)));
    return Riff({Chunk("fmt ", body), Chunk("data", data)});
}

// A window's controls by class and identifier, to say what a dialog holds.
std::string Children(HWND parent)
{
    std::string list;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = "";
        GetClassNameA(child, name, sizeof name);
        list += std::string(name) + " " + std::to_string(GetDlgCtrlID(child)) + "; ";
    }
    return list;
}

// The program's one capture file, which each Play test has to itself while
// it plays and reads it: CTest runs them at the same time, each in a process
// of its own, and the Wine server they share holds this named mutex for
// one at a time (an abandoned one is taken over).
class CaptureTurn {
public:
    CaptureTurn() : mutex_(CreateMutexA(nullptr, FALSE, "VELK_Trim_Sound setup window capture"))
    {
        const DWORD waited = mutex_ ? WaitForSingleObject(mutex_, 10 * WAIT_LIMIT_MS) : WAIT_FAILED;
        taken_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~CaptureTurn()
    {
        if (taken_)
            ReleaseMutex(mutex_);
        if (mutex_)
            CloseHandle(mutex_);
    }
    CaptureTurn(const CaptureTurn&) = delete;
    CaptureTurn& operator=(const CaptureTurn&) = delete;
    bool Taken() const { return taken_; }

private:
    HANDLE mutex_;
    bool taken_ = false;
};

class SetupWindow : public testing::Test {
protected:
    void SetUp() override
    {
        char current[MAX_PATH];
        GetCurrentDirectoryA(sizeof current, current);
        root = Join(Join(current, "setup_window_tests"), testing::UnitTest::GetInstance()->current_test_info()->name());
        for (char& c : root)
            if (c == '/')
                c = '_';
        RemoveFolderTree(root);
        sim = Join(root, "FS98");
        copy = Join(root, "FS98 console");
        MakeFolders(sim);
        MakeFolders(copy);
    }
    void TearDown() override
    {
        if (window.Running()) {
            EXPECT_EQ(window.Close(), 0u) << "the program did not end as the Close button ends it";
        }
    }

    // The same file in the window's folder and in the console's copy.
    void Both(const std::string& name, const std::string& bytes)
    {
        WriteWithFolders(Join(sim, name), bytes);
        WriteWithFolders(Join(copy, name), bytes);
    }

    bool Open(const std::string& arguments = "") { return window.Start(SETUP_EXE, InEnglish(arguments), sim); }
    // As Explorer starts it: a console of its own.
    bool OpenFromExplorer(const std::string& arguments)
    {
        return window.Start(SETUP_EXE, InEnglish(arguments), sim, nullptr, CREATE_NEW_CONSOLE);
    }

    // The release's gauge module in both folders: the console's add changes
    // a panel only where the gauge can show.
    void GiveModule() { Both(GAUGE, ReadText(TrimModulePath())); }

    // One Play heard in the capture, which the caller has its turn at:
    // play() opens the window and clicks Play; once the capture holds at
    // least soundFrames of sound and 0.1 s of silence after it, the window
    // is closed and the capture read into pcm, the device's dropouts cut
    // out, with the first and last frame that sound. Silence inside the
    // sound longer than ownGap (the sound's own, give or take the
    // resampler's ringing) is the device's: it plays the try again
    // (testrig/capture_reader.h).
    struct Heard {
        CapturedPcm pcm;
        long first = -1, last = -1;
    };
    void HearPlay(const std::function<void()>& play, long soundFrames, long ownGap, Heard& heard)
    {
        CapturedPcm& pcm = heard.pcm;
        long& first = heard.first;
        long& last = heard.last;
        const std::string capture = CaptureFilePath();
        DeleteFileA(capture.c_str());
        for (int tries = 1;; ++tries) {
            play();
            if (HasFatalFailure())
                return;
            // The device keeps mixing silence after the sound.
            ASSERT_TRUE(WaitFor([&] {
                CapturedPcm growing;
                if (!ReadCapturedPcm(capture, &growing).empty())
                    return false;
                long start = -1, end = -1;
                for (size_t f = 0; f < growing.Frames(); ++f)
                    if (!growing.Silent(f)) {
                        start = start < 0 ? long(f) : start;
                        end = long(f);
                    }
                return start >= 0 && end - start + 1 >= soundFrames - PLAY_EDGE &&
                       long(growing.Frames()) > end + long(growing.rate) / 10;
            }, WAIT_LIMIT_MS, WAIT_POLL_MS));
            EXPECT_EQ(window.Close(), 0u);

            ASSERT_EQ(ReadCapturedPcm(capture, &pcm), "");
            ASSERT_EQ(pcm.rate, PLAY_RATE);
            ASSERT_EQ(pcm.channels, 2);
            if (const size_t cut = CutDropouts(&pcm))
                std::printf("capture: %zu frames of the device's dropouts cut out\n", cut);
            long gap = 0;
            first = -1, last = -1;
            for (size_t f = 0; f < pcm.Frames(); ++f) {
                if (pcm.Silent(f))
                    continue;
                if (first >= 0)
                    gap = std::max(gap, long(f) - last - 1);
                first = first < 0 ? long(f) : first;
                last = long(f);
            }
            if (gap <= ownGap + PLAY_EDGE)
                return;
            ASSERT_LT(tries, DROPOUT_TRIES) << "silence inside the sound in each of " << DROPOUT_TRIES << " tries";
            std::printf("capture: silence inside the sound in try %d; trying again\n", tries);
            DeleteFileA(capture.c_str());
        }
    }
    // The device's rate, and the frames of ringing its resampler adds at either edge of a sound.
    static constexpr DWORD PLAY_RATE = 48000;
    static constexpr long PLAY_EDGE = 8;

    std::string root, sim, copy;
    SetupWindowDriver window;
};

const std::string PANEL = "[Window Titles]\r\nWindow00=Main\r\n\r\n[Window00]\r\nsize_mm=640\r\n"
                          "gauge00=Cessna!Airspeed, 10, 20\r\ngauge01=Cessna!Altimeter, 110, 20\r\n\r\n"
                          "[Window01]\r\ngauge00=Radio!Com, 0, 0\r\n";
const std::string DEMO = "Aircraft\\Demo\\Panel\\panel.cfg";

TEST_F(SetupWindow, ChecksGiveTheBytesAndTheWordsOfAddAndRemove)
{
    GiveModule();
    Both(DEMO, PANEL);
    Both("Aircraft\\Learjet\\Panel\\panel.cfg", "[Window00]\n");
    ASSERT_TRUE(Open());
    const int demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    EXPECT_EQ(window.Items(), 2);
    EXPECT_FALSE(window.Checked(demo));
    EXPECT_EQ(window.ItemText(demo, 1), "not on it");

    // Add, remove, add, remove: the console's bytes and words each time, and
    // at the end the original bytes and the one backup beside them.
    struct Step {
        bool check;
        const char* console;
        const char* logs;
    } steps[] = {{true, "add Aircraft\\Demo", "Load the aircraft again to see the gauge."},
                 {false, "remove Aircraft\\Demo", "Load the aircraft again to see the change."},
                 {true, "add Aircraft\\Demo", "Load the aircraft again to see the gauge."},
                 {false, "remove Aircraft\\Demo", "Load the aircraft again to see the change."}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.console);
        const size_t before = window.Log().size();
        window.PressSpaceOn(demo);
        ASSERT_TRUE(window.WaitForLog(before, step.logs)) << window.Text(IDC_LOG);
        const Console console = RunConsole(copy, step.console);
        ASSERT_EQ(console.code, 0u);
        EXPECT_EQ(LogSince(window, before), console.out);
        EXPECT_TRUE(SameBytes(ReadText(Join(sim, DEMO)), ReadText(Join(copy, DEMO))));
        EXPECT_EQ(window.Checked(demo), step.check);
        EXPECT_EQ(window.ItemText(demo, 1), step.check ? "in [Window00] \"Main\", line 8" : "not on it");
    }
    EXPECT_EQ(ReadText(Join(sim, DEMO)), PANEL);
    EXPECT_EQ(Snapshot(Join(sim, "Aircraft\\Demo\\Panel")),
              (std::vector<std::string>{"panel.cfg=" + PANEL, "panel.cfg.bak=" + PANEL}));
    EXPECT_TRUE(Snapshot(sim) == Snapshot(copy)) << "the folders differ";
}

// The gauge off every panel at once: remove --all's bytes, a shared panel
// once, a read-only one refused and said, the rows shown from what was done.
TEST_F(SetupWindow, TakeItOffEveryPanelIsRemoveAll)
{
    const std::string placed = "[Window00]\r\ngauge00=A!b, 1, 1\r\ngauge01=VELK_Trim_Sound, 4, 4\r\n";
    const std::string target = "Aircraft\\Cessna 182S\\Panel\\panel.cfg";
    const std::string learjet = "Aircraft\\Learjet\\Panel\\panel.cfg";
    Both(target, placed);
    Both("Aircraft\\Cessna 182S Floats\\Panel\\panel.cfg", "[fltsim]\r\nalias=Cessna 182S\\Panel\r\n");
    Both(learjet, placed);
    Both(DEMO, PANEL);
    Both("Gauges\\VELK_Trim_Sound.gau", "the module");
    for (const std::string& folder : {sim, copy})
        ASSERT_TRUE(SetFileAttributesA(Join(folder, learjet).c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open());
    const int land = window.Item("Cessna 182S\\Panel");
    const int floats = window.Item("Cessna 182S Floats\\Panel");
    const int jet = window.Item("Learjet\\Panel");
    ASSERT_GE(land, 0);
    ASSERT_GE(floats, 0);
    ASSERT_GE(jet, 0);
    EXPECT_TRUE(window.Checked(floats));

    const size_t before = window.Log().size();
    window.Click(IDC_REMOVE_ALL);
    ASSERT_TRUE(window.WaitForLog(before, "Not all of it")) << window.Text(IDC_LOG);
    const Console console = RunConsole(copy, "remove --all");
    EXPECT_EQ(console.code, 1u);
    EXPECT_EQ(LogSince(window, before),
              (std::vector<std::string>{
                  target + " line 3: removed gauge01=VELK_Trim_Sound, 4, 4 from [Window00]",
                  target + ".bak: the file as it was",
                  learjet + ": cannot be changed: it is read-only; nothing changed",
                  "Left: " + target + ".bak (the panel as it was before this program first changed it)",
                  "Not all of it could be taken away: see the refusals above."}));
    EXPECT_TRUE(Snapshot(sim) == Snapshot(copy)) << "the folders differ";
    EXPECT_EQ(ReadText(Join(sim, target)), "[Window00]\r\ngauge00=A!b, 1, 1\r\n");
    EXPECT_FALSE(window.Checked(land));
    EXPECT_FALSE(window.Checked(floats));
    EXPECT_EQ(window.ItemText(floats, 1), "shares Cessna 182S\\Panel: not on it");
    EXPECT_TRUE(window.Checked(jet));
    EXPECT_TRUE(Exists(Join(sim, "Gauges\\VELK_Trim_Sound.gau"))) << "only uninstall deletes the module";
}

// What the list says of a gauge in a window that starts closed, and of a
// panel with virtual cockpits only.
TEST_F(SetupWindow, TheListSaysAWindowStartsClosedAndAPanelHasNoWindow)
{
    GiveModule();
    WriteWithFolders(Join(sim, DEMO), "[Window00]\r\nvisible=0\r\ngauge00=VELK_Trim_Sound, 1, 1\r\n"
                                      "[Window01]\r\nident=MAIN_PANEL\r\n");
    WriteWithFolders(Join(sim, "Aircraft\\Jet\\Panel\\panel.cfg"), "[VCockpit01]\r\ngauge00=A!b, 1, 1\r\n");
    ASSERT_TRUE(Open());
    const int demo = window.Item("Demo\\Panel");
    const int jet = window.Item("Jet\\Panel");
    ASSERT_GE(demo, 0);
    ASSERT_GE(jet, 0);
    EXPECT_EQ(window.ItemText(demo, 1),
              "in [Window00], line 3, starts closed: silent until opened");
    EXPECT_EQ(window.ItemText(jet, 1), "not on it (only virtual-cockpit sections, no 2D window)");
    EXPECT_EQ(window.Log().back(),
              DEMO + ": [Window00] starts closed (visible=0): the trim sound plays only while it is open; "
                     "uncheck the panel and check it again to put it on [Window01], the window you fly with");

    // Unchecked and checked again, it goes on the main panel.
    size_t before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "Load the aircraft again")) << window.Text(IDC_LOG);
    before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "Load the aircraft again")) << window.Text(IDC_LOG);
    EXPECT_EQ(window.ItemText(demo, 1), "in [Window01], line 5");

    const std::vector<std::string> files = Snapshot(sim);
    before = window.Log().size();
    window.PressSpaceOn(jet);
    ASSERT_TRUE(window.WaitForLog(before, "nothing changed")) << window.Text(IDC_LOG);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{"Aircraft\\Jet\\Panel\\panel.cfg: only virtual-cockpit sections ([VCockpit01]), "
                                       "no 2D window ([WindowNN]) for the gauge; nothing changed"});
    EXPECT_FALSE(window.Checked(jet));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

// The file version as Windows' own version functions read it, "1.0.0.1".
std::string WindowsFileVersion(const std::string& path)
{
    DWORD unused = 0;
    std::vector<char> data(GetFileVersionInfoSizeA(path.c_str(), &unused));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (data.empty() || !GetFileVersionInfoA(path.c_str(), 0, DWORD(data.size()), data.data()) ||
        !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &size) || size < sizeof *fixed)
        return "";
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) +
           "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

TEST_F(SetupWindow, TheGaugeLineNamesItsVersionAndAnotherReleaseIsSaidWithWhatToDo)
{
    const std::string release = WindowsFileVersion(FromUnix(TRIM_MODULE_PATH));
    const std::string older = WindowsFileVersion(FromUnix(TRIM_OLDER_MODULE));
    const std::string newer = WindowsFileVersion(FromUnix(TRIM_NEWER_MODULE));
    ASSERT_FALSE(release.empty());
    struct Case {
        const char* module;
        std::string shown;  // after "the trim sound gauge, "
        std::string logged;  // "" when the log says nothing of it
    } cases[] = {
        {TRIM_MODULE_PATH, "version " + release + ", same as this setup program (" + release + ")", ""},
        {TRIM_OLDER_MODULE, "version " + older + ", older than this setup program (" + release + ")",
         "; unpack this program's release ZIP into the simulator folder to update it"},
        {TRIM_NEWER_MODULE, "version " + newer + ", newer than this setup program (" + release + ")",
         "; use the setup program that came with it"},
    };
    const std::string gauge = "Gauges\\VELK_Trim_Sound.gau: ";
    WriteWithFolders(Join(sim, DEMO), "[Window00]\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        MakeFolders(Join(sim, "Gauges"));
        ASSERT_TRUE(CopyFileA(FromUnix(c.module).c_str(), Join(sim, "Gauges\\VELK_Trim_Sound.gau").c_str(), FALSE));
        ASSERT_TRUE(Open());
        EXPECT_EQ(window.Text(IDC_GAUGE_STATUS), gauge + "the trim sound gauge, " + c.shown);
        const std::vector<std::string> log = window.Log();
        const bool logged = std::find(log.begin(), log.end(), gauge + c.shown + c.logged) != log.end();
        EXPECT_EQ(logged, !c.logged.empty()) << window.Text(IDC_LOG);
        if (c.logged.empty()) {
            EXPECT_EQ(window.Text(IDC_LOG).find("version"), std::string::npos) << window.Text(IDC_LOG);
        }
            EXPECT_EQ(window.Close(), 0u);
    }
}

TEST_F(SetupWindow, APanelWithAByteOrderMarkIsSaidInItsRowAndRefused)
{
    GiveModule();
    const std::string panel = "\xEF\xBB\xBF[Window00]\r\ngauge00=A!b, 1, 1\r\n";
    WriteWithFolders(Join(sim, DEMO), panel);
    ASSERT_TRUE(Open());
    const int demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    EXPECT_EQ(window.ItemText(demo, 1), "not on it (a UTF-8 byte-order mark starts line 1)");
    const std::vector<std::string> files = Snapshot(sim);
    const size_t before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "nothing changed")) << window.Text(IDC_LOG);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{DEMO + ": a UTF-8 byte-order mark (the bytes EF BB BF) starts line 1, and the "
                                              "simulator may not read past it; save the file without it (in Notepad: "
                                              "Save As, Encoding ANSI); nothing changed"});
    EXPECT_FALSE(window.Checked(demo));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

TEST_F(SetupWindow, APanelSharedThroughAnAliasShowsAndChangesTheOneItShares)
{
    GiveModule();
    const std::string target = "Aircraft\\Cessna 182S\\Panel\\panel.cfg";
    Both(target, PANEL);
    Both("Aircraft\\Cessna 182S Floats\\Panel\\panel.cfg", "[fltsim]\r\nalias=Cessna 182S\\Panel\r\n");
    Both("Aircraft\\Seaplane\\Panel\\panel.cfg", "[fltsim]\r\nalias=Cessna 172\\Panel\r\n");
    ASSERT_TRUE(Open());
    const int land = window.Item("Cessna 182S\\Panel");
    const int floats = window.Item("Cessna 182S Floats\\Panel");
    const int seaplane = window.Item("Seaplane\\Panel");
    ASSERT_GE(land, 0);
    ASSERT_GE(floats, 0);
    ASSERT_GE(seaplane, 0);
    EXPECT_EQ(window.ItemText(land, 2), "Cessna 182S Floats");
    EXPECT_EQ(window.ItemText(floats, 1), "shares Cessna 182S\\Panel: not on it");
    EXPECT_EQ(window.ItemText(seaplane, 1),
              "shares Cessna 172\\Panel: names no panel (no Aircraft\\Cessna 172\\Panel)");

    size_t before = window.Log().size();
    window.PressSpaceOn(floats);
    ASSERT_TRUE(window.WaitForLog(before, "Load the aircraft again")) << window.Text(IDC_LOG);
    Console console = RunConsole(copy, "add \"Aircraft\\Cessna 182S Floats\"");
    ASSERT_EQ(console.code, 0u);
    EXPECT_EQ(LogSince(window, before), console.out);
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, target)), ReadText(Join(copy, target))));
    EXPECT_TRUE(window.Checked(land));
    EXPECT_TRUE(window.Checked(floats));
    EXPECT_EQ(window.ItemText(floats, 1), "shares Cessna 182S\\Panel: in [Window00] \"Main\"");

    // Unchecking the panel itself takes the gauge off both.
    before = window.Log().size();
    window.PressSpaceOn(land);
    ASSERT_TRUE(window.WaitForLog(before, "Load the aircraft again")) << window.Text(IDC_LOG);
    EXPECT_FALSE(window.Checked(land));
    EXPECT_FALSE(window.Checked(floats));
    EXPECT_EQ(ReadText(Join(sim, target)), PANEL);

    // An alias to nowhere: refused, said, nothing changed.
    const std::vector<std::string> files = Snapshot(sim);
    before = window.Log().size();
    window.PressSpaceOn(seaplane);
    ASSERT_TRUE(window.WaitForLog(before, "names no panel")) << window.Text(IDC_LOG);
    console = RunConsole(copy, "add Aircraft\\Seaplane");
    EXPECT_EQ(console.code, 1u);
    EXPECT_EQ(LogSince(window, before), console.err);
    EXPECT_FALSE(window.Checked(seaplane));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

TEST_F(SetupWindow, AReadOnlyPanelIsRefusedShownAndLeftAsItWas)
{
    GiveModule();
    WriteWithFolders(Join(sim, DEMO), PANEL);
    ASSERT_TRUE(SetFileAttributesA(Join(sim, DEMO).c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Open());
    const int demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    EXPECT_EQ(window.ItemText(demo, 1), "not on it (read-only)");
    const std::vector<std::string> files = Snapshot(sim);
    const size_t before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "nothing changed")) << window.Text(IDC_LOG);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{
                  "Aircraft\\Demo\\Panel\\panel.cfg: cannot be changed: it is read-only; nothing changed"});
    EXPECT_FALSE(window.Checked(demo));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

// A panel picture larger than any panel: 32768 x 32768 at 1 bit, the whole
// 128 MB of it (sparse), is refused in words; the gauge goes to 0, 0, as
// the console puts it, and the window stays open.
TEST_F(SetupWindow, APictureLargerThanAnyPanelIsRefusedInWordsAndTheWindowStaysOpen)
{
    GiveModule();
    const std::string panel = "[Window00]\r\nfile=giant.bmp\r\ngauge00=Cessna!Clock, 0, 0\r\n";
    const uint32_t pixels = 32768 / 8 * 32768, offset = 14 + 40 + 8;
    std::string head = "BM";
    auto put = [&head](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            head += char(v >> (8 * i) & 0xFF);
    };
    put(offset + pixels, 4), put(0, 4), put(offset, 4);
    put(40, 4), put(32768, 4), put(32768, 4), put(1, 2), put(1, 2), put(0, 4), put(pixels, 4);
    put(2835, 4), put(2835, 4), put(2, 4), put(0, 4), put(0, 4), put(0xFFFFFF, 4);
    Both(DEMO, panel);
    for (const std::string& folder : {sim, copy}) {
        const std::string picture = Join(folder, "Aircraft\\Demo\\Panel\\giant.bmp");
        WriteFileText(picture, head);
        HANDLE file = CreateFileA(picture.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ASSERT_NE(SetFilePointer(file, LONG(offset + pixels), nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
        ASSERT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    ASSERT_TRUE(Open());
    const int demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    const size_t before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "Load the aircraft again to see the gauge.")) << window.Text(IDC_LOG);
    const std::vector<std::string> log = LogSince(window, before);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("at 0, 0: cannot read "), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("giant.bmp: a picture larger than any panel (32768 x 32768 pixels"), std::string::npos)
        << log[0];
    const Console console = RunConsole(copy, "add Aircraft\\Demo");
    ASSERT_EQ(console.code, 0u);
    EXPECT_EQ(log, console.out);
    EXPECT_TRUE(window.Running());
    EXPECT_TRUE(window.Checked(demo));
}

// Whether a new file in folder is refused with access denied.
bool RefusesNewFiles(const std::string& folder)
{
    HANDLE file = CreateFileA(Join(folder, "probe.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(file);
    DeleteFileA(Join(folder, "probe.txt").c_str());
    return false;
}

// A folder and a file in it that refuse every write, to root too, as a
// protected folder refuses them to a program that is not elevated: Unix's
// chattr +i, which Wine starts, and Wine answers access denied. Wine cannot
// wait for a Unix program: each change is waited for by its effect, and
// asked again every few seconds until it shows (chattr does it once only).
class Immutable {
public:
    Immutable(const std::string& folder, const std::string& file) : paths_{file, folder}
    {
        locked_ = Until("+i", true);
    }
    ~Immutable() { Until("-i", false); }
    bool Locked() const { return locked_; }

private:
    bool Until(const char* how, bool refusing)
    {
        DWORD asked = 0;
        bool first = true;
        return WaitFor([&] {
            if (RefusesNewFiles(paths_[1]) == refusing)
                return true;
            if (first || GetTickCount() - asked > 3000) {
                Chattr(how);
                asked = GetTickCount();
                first = false;
            }
            return false;
        }, WAIT_LIMIT_MS, WAIT_POLL_MS);
    }

    void Chattr(const char* how)
    {
        std::string arguments = how;
        for (const std::string& path : paths_)
            arguments += " \"" + ToUnix(path) + "\"";
        PROCESS_INFORMATION process;
        if (StartChild("Z:\\usr\\bin\\chattr", arguments, &process)) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    std::vector<std::string> paths_;
    bool locked_ = false;
};

// The setup window of another process that works on folder.
struct OtherWindowSearch {
    HWND mine;
    std::string folder;
    HWND found;
};

BOOL CALLBACK OtherWindowFound(HWND candidate, LPARAM context)
{
    auto* s = reinterpret_cast<OtherWindowSearch*>(context);
    if (candidate != s->mine && IsWindowVisible(candidate) && SetupWindowDriver::TextOf(candidate) == SETUP_WINDOW_TITLE &&
        SetupWindowDriver::TextOf(GetDlgItem(candidate, IDC_FOLDER)) == s->folder) {
        s->found = candidate;
        return FALSE;
    }
    return TRUE;
}

HWND OtherSetupWindowOn(const SetupWindowDriver& mine, const std::string& folder)
{
    OtherWindowSearch search = {mine.Dialog(), folder, nullptr};
    EnumWindows(OtherWindowFound, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TEST_F(SetupWindow, AFolderOnlyAnAdministratorChangesOffersRunAsAdministrator)
{
    GiveModule();
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string panelFolder = Join(sim, "Aircraft\\Demo\\Panel");
    // The file first, the folder last: once the folder refuses, both do.
    Immutable locked(panelFolder, Join(sim, DEMO));
    ASSERT_TRUE(locked.Locked()) << "chattr +i did not make the folder refuse writes";
    const std::vector<std::string> files = Snapshot(sim);

    // Elevated, a refusal is the platform's, with no way out to offer.
    const HANDLE elevated = TokenElevatedOrNot(true);
    ASSERT_NE(elevated, nullptr) << "no elevated token to start it with";
    const bool started = window.Start(SETUP_EXE, InEnglish(""), sim, elevated);
    CloseHandle(elevated);
    ASSERT_TRUE(started);
    int demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    EXPECT_EQ(window.ItemText(demo, 1), "not on it; cannot be changed: access denied (read-only?)");
    EXPECT_FALSE(IsWindowVisible(window.Control(IDC_RUN_AS_ADMIN)));
    EXPECT_EQ(window.Close(), 0u);

    const HANDLE limited = TokenElevatedOrNot(false);
    ASSERT_NE(limited, nullptr);
    ASSERT_TRUE(window.Start(SETUP_EXE, InEnglish(""), sim, limited));
    demo = window.Item("Demo\\Panel");
    ASSERT_GE(demo, 0);
    EXPECT_EQ(window.ItemText(demo, 1), "not on it (only an administrator can change it)");
    EXPECT_TRUE(IsWindowVisible(window.Control(IDC_RUN_AS_ADMIN)));
    const size_t before = window.Log().size();
    window.PressSpaceOn(demo);
    ASSERT_TRUE(window.WaitForLog(before, "nothing changed")) << window.Text(IDC_LOG);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{"Aircraft\\Demo\\Panel\\panel.cfg: cannot be changed: Windows lets only an "
                                       "administrator change files here; nothing changed; Run as administrator, "
                                       "below, opens this window again as administrator"});
    EXPECT_FALSE(window.Checked(demo));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
    EXPECT_EQ(window.Text(IDC_LOG).find("Running as administrator"), std::string::npos) << "it is not";

    // The button starts the program again through the shell's "runas" on
    // the same folder, and this window ends. (Wine starts it as it is, not
    // elevated: what an elevated window says is seen below.)
    const std::string folder = window.Text(IDC_FOLDER);
    ASSERT_FALSE(folder.empty());
    PostMessageA(window.Dialog(), WM_COMMAND, IDC_RUN_AS_ADMIN, 0);
    HWND again = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (again = OtherSetupWindowOn(window, folder)) != nullptr; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS))
        << "no window of the program on " << folder;
    DWORD id = 0;
    GetWindowThreadProcessId(again, &id);
    HANDLE other = OpenProcess(SYNCHRONIZE, FALSE, id);
    // It is closed whatever the checks below find: a window left open
    // holds the test runner's output open.
    struct CloseAtEnd {
        HWND window;
        HANDLE process;
        ~CloseAtEnd()
        {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            EXPECT_EQ(WaitForSingleObject(process, WAIT_LIMIT_MS), WAIT_OBJECT_0);
            CloseHandle(process);
        }
    } closeAgain = {again, other};
    EXPECT_EQ(window.Close(), 0u) << "the first window did not end";
    CloseHandle(limited);
}

// Started on a simulator folder, as Run as administrator starts it, and
// elevated with a split token (as Wine starts every program, and Windows
// after its consent dialog): the window works on that folder and says how
// it takes a sound, since Windows passes it no drag from Explorer.
TEST_F(SetupWindow, StartedElevatedOnAFolderItSaysHowItTakesASound)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const HANDLE elevated = TokenElevatedOrNot(true);
    ASSERT_NE(elevated, nullptr) << "no elevated token to start it with";
    const bool started = window.Start(SETUP_EXE, InEnglish("\"" + sim + "\""), root, elevated);
    CloseHandle(elevated);
    ASSERT_TRUE(started);
    EXPECT_EQ(window.Text(IDC_FOLDER), sim);
    EXPECT_GE(window.Item("Demo\\Panel"), 0);
    EXPECT_EQ(window.Log(), (std::vector<std::string>{
                                "Running as administrator: a sound dragged from Explorer does not reach this window; "
                                "take it with Choose sound... or drop it on the program's icon",
                                "Working on the simulator folder " + sim}));
}

// An aircraft folder whose name this PC cannot spell ("Як-52" on code page
// 1252) is a row of the list that says so, and a check of it gives the
// words of the console's add and changes nothing.
TEST_F(SetupWindow, AFolderWhoseNameThisPCCannotSpellIsListedAndRefused)
{
    GiveModule();
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::wstring yak = std::wstring(sim.begin(), sim.end()) + L"\\Aircraft\\\u042F\u043A-52";
    // The fixture's ...A functions cannot remove it: it goes here, as it came.
    struct RemoveYak {
        std::wstring folder;
        ~RemoveYak()
        {
            DeleteFileW((folder + L"\\Panel\\panel.cfg").c_str());
            RemoveDirectoryW((folder + L"\\Panel").c_str());
            RemoveDirectoryW(folder.c_str());
        }
    } removeYak = {yak};
    CreateDirectoryW(yak.c_str(), nullptr);
    CreateDirectoryW((yak + L"\\Panel").c_str(), nullptr);
    HANDLE file = CreateFileW((yak + L"\\Panel\\panel.cfg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, PANEL.data(), DWORD(PANEL.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(Open());
    const int row = window.Item("?\?-52");
    ASSERT_GE(row, 0);
    EXPECT_EQ(window.ItemText(row, 1),
              "unusable until renamed: letters this PC cannot spell");
    EXPECT_GE(window.Item("Demo\\Panel"), 0);
    const std::vector<std::string> files = Snapshot(sim);
    const size_t before = window.Log().size();
    window.PressSpaceOn(row);
    ASSERT_TRUE(window.WaitForLog(before, "renamed")) << window.Text(IDC_LOG);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{"Aircraft\\?\?-52: its name has letters this PC's code page cannot spell "
                                       "(shown as ?); neither this program nor the simulator can use it until it is "
                                       "renamed"});
    EXPECT_FALSE(window.Checked(window.Item("?\?-52")));
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

// Where the window works, by how it was started: the program's own folder
// when it is a simulator folder, else the current one, else none.
TEST_F(SetupWindow, StartedWithoutACommandItWorksOnTheSimulatorFolder)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string elsewhere = Join(root, "Downloads");
    MakeFolders(elsewhere);
    const std::string ownExe = Join(sim, "VELK_Trim_Sound_Setup.exe");
    ASSERT_TRUE(CopyFileA(SETUP_EXE.c_str(), ownExe.c_str(), FALSE));
    struct Start {
        std::string exe, folder, shown;
        int items;
    } starts[] = {{SETUP_EXE, sim, sim, 1},
                  {ownExe, elsewhere, sim, 1},
                  {SETUP_EXE, elsewhere, "none found here: choose it with Folder...", 0}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.exe + " in " + start.folder);
        ASSERT_TRUE(window.Start(start.exe, InEnglish(""), start.folder));
        EXPECT_EQ(window.Text(IDC_FOLDER), start.shown);
        EXPECT_EQ(window.Items(), start.items);
        if (start.items) {
            EXPECT_EQ(window.Text(IDC_GAUGE_STATUS),
                      "Gauges\\VELK_Trim_Sound.gau: missing; the simulator loads gauges from its Gauges folder only");
            EXPECT_EQ(window.Text(IDC_SOUND_STATUS), "Sound\\VELK_Trim_Sound.wav: missing; without it the gauge is silent");
        }
        EXPECT_EQ(window.Close(), 0u);
    }
    ASSERT_TRUE(Open());
}

struct SoundCase {
    const char* name;
    Bytes (*file)();
    enum { AS_IT_IS, CONVERTED, REFUSED } outcome;
    const char* said;  // in the log line of the outcome
    const char* plan;  // the line under the verdict: what Put it in place will do
};

void PrintTo(const SoundCase& c, std::ostream* os)
{
    *os << c.name;
}

// The console's advice that the window's Put it in place carries out: the
// window says what its button does instead.
const std::string CONSOLE_CONVERT = "; make one with make-sound";
// The lines under the Sound file line of a sound in place that is not the
// release's: which it is, as status says it, then lines.
std::vector<std::string> NotTheReleases(std::vector<std::string> lines)
{
    lines.insert(lines.begin(), SOUND + ": not the release's own sound: one put in place, or yours");
    return lines;
}
const char COPIES[] = "Not in place yet: Put it in place copies it as it is.";
// Followed by why and "; Put it in place is off.", which the test reads from the log.
const char REFUSES[] = "It cannot be used: ";

// The console's line without its advice to make one with make-sound.
std::string WithoutConsoleAdvice(const std::string& line)
{
    const size_t at = line.size() - std::min(line.size(), CONSOLE_CONVERT.size());
    EXPECT_EQ(line.substr(at), CONSOLE_CONVERT) << line;
    return line.substr(0, at);
}

// The console's line with the window's advice for an offered sound: the
// window's Put it in place converts it, and its plan line says so.
std::string AsOffered(const std::string& line)
{
    const size_t at = line.size() - std::min(line.size(), CONSOLE_CONVERT.size());
    return line.substr(at) == CONSOLE_CONVERT ? line.substr(0, at) : line;
}

// check-sound's lines after its verdict on `file` (its level and start) as
// the window shows them under the verdict that names the file: without the
// name, as a sentence, with the window's advice; for an offered sound, no
// late start, which the plan line says it cuts.
std::vector<std::string> LevelLines(const Console& checked, const std::string& file, bool offered)
{
    const std::string cut = "; make-sound cuts it";
    const std::string volume = "; make-sound --volume PERCENT makes one louder or quieter";
    std::vector<std::string> lines;
    for (size_t i = 1; i < checked.out.size(); ++i) {
        std::string line = checked.out[i];
        EXPECT_EQ(line.rfind(file + ": ", 0), 0u) << line;
        line.erase(0, file.size() + 2);
        if (line.size() > cut.size() && line.compare(line.size() - cut.size(), cut.size(), cut) == 0) {
            if (offered)
                continue;
            line.replace(line.size() - cut.size(), cut.size(), "; Choose sound... cuts it as it puts a sound in place");
        }
        if (line.size() > volume.size() && line.compare(line.size() - volume.size(), volume.size(), volume) == 0)
            line.replace(line.size() - volume.size(), volume.size(), "; Volume, beside Play, makes it louder or quieter");
        line[0] = char(toupper(static_cast<unsigned char>(line[0])));
        lines.push_back(line);
    }
    return lines;
}

// check-sound's level lines of a file made at a volume, as the window says
// the peak of the sound it would make at that volume ("at 60 %").
std::vector<std::string> PeakAt(std::vector<std::string> lines, const std::string& at)
{
    const std::string said = "the part the gauge plays peaks at ";
    bool found = false;
    for (std::string& line : lines) {
        line[0] = char(tolower(static_cast<unsigned char>(line[0])));
        const size_t where = line.find(said);
        if (where != std::string::npos) {
            line.replace(where, said.size(), at + " it peaks at ");
            found = true;
        }
        line[0] = char(toupper(static_cast<unsigned char>(line[0])));
    }
    EXPECT_TRUE(found) << "check-sound said no peak";
    return lines;
}

// What make-sound says it made, after "OUT: ".
std::string MadeWords(const Console& made, const std::string& out)
{
    const std::string prefix = out + ": ";
    for (const std::string& line : made.out)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    ADD_FAILURE() << "make-sound said nothing of " << out;
    return "";
}

const SoundCase SOUND_CASES[] = {
    {"Pcm16Mono", [] { return Tone(1, 1, 22050, 16, 8000); }, SoundCase::AS_IT_IS,
     "as it is (plays 0.36 s of 16-bit mono 22050 Hz PCM, then 0.34 s of silence)", COPIES},
    {"Pcm8Stereo", [] { return Tone(1, 2, 11025, 8, 4000); }, SoundCase::AS_IT_IS, "as it is (plays 0.36 s", COPIES},
    {"Pcm24Mono", [] { return Tone(1, 1, 44100, 24, 20000); }, SoundCase::CONVERTED,
     "converted as make-sound does (0.45 s of 16-bit mono 44100 Hz PCM from 1-channel 24-bit PCM",
     "Not in place yet: Put it in place converts it to 16-bit mono 44100 Hz PCM."},
    {"FloatStereo", [] { return Tone(3, 2, 48000, 32, 48000); }, SoundCase::CONVERTED,
     "converted as make-sound does (0.70 s of 16-bit stereo 48000 Hz PCM from 2-channel 32-bit floating-point",
     "Not in place yet: Put it in place converts it to 16-bit stereo 48000 Hz PCM."},
    {"Extensible16", Extensible16, SoundCase::CONVERTED, "converted as make-sound does",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM."},
    {"ALaw", [] { return Tone(6, 1, 8000, 8, 4000); }, SoundCase::CONVERTED,
     "converted as make-sound does (0.50 s of 16-bit mono 8000 Hz PCM from 1-channel A-law (format tag 6) through "
     "this PC's codec",
     "Not in place yet: Put it in place converts it to 16-bit mono 8000 Hz PCM."},
    {"NoCodec", [] { return Tone(0x161, 1, 22050, 16, 4000); }, SoundCase::REFUSED, "cannot be used: ", REFUSES},
    {"Silence", [] { return Tone(1, 1, 22050, 16, 8000, true); }, SoundCase::REFUSED,
     "cannot be used: every sample of its first 0.7 s is silence", REFUSES},
    {"NotRiff", [] { return Bytes{'M', 'Z', 0, 0}; }, SoundCase::REFUSED, "cannot be used: not a RIFF WAVE file",
     REFUSES},
};

class SetupWindowSound : public SetupWindow, public testing::WithParamInterface<SoundCase> {};

// Dropped on the window, shown with its verdict, then put in place.
TEST_P(SetupWindowSound, DroppedThenPutInPlace)
{
    const SoundCase& c = GetParam();
    const std::string old = AsString(TwoLevels(100, 100));
    Both(SOUND, old);
    Both(DEMO, PANEL);
    const std::string mine = Join(root, "my sound.wav");
    WriteWithFolders(mine, AsString(c.file()));
    ASSERT_TRUE(Open());
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    size_t before = window.Log().size();
    window.Drop(mine);
    const bool refused = c.outcome == SoundCase::REFUSED;
    ASSERT_TRUE(window.WaitForLog(before, refused ? ": cannot be used: " : ": offered; ")) << window.Text(IDC_LOG);
    // A sound that cannot be used is never offered to be put in place.
    EXPECT_EQ(window.Enabled(IDC_PUT_SOUND), !refused);
    // The verdict shown is check-sound's for that file, but for advice the
    // window's button carries out, which the line under it words.
    // Then its level and start as check-sound says them.
    const Console checked = RunConsole(copy, "check-sound \"" + mine + "\"");
    std::vector<std::string> verdict = {c.outcome == SoundCase::CONVERTED ? WithoutConsoleAdvice(checked.out.at(0))
                                                                          : checked.out.at(0)};
    for (const std::string& line : LevelLines(checked, mine, true))
        verdict.push_back(line);
    verdict.push_back(c.plan);
    std::vector<std::string> shown = Lines(window.Text(IDC_VERDICT) + "\r\n");
    if (refused) {
        // The log and the sound area say one thing: why, and that Put it in place is off.
        ASSERT_FALSE(shown.empty());
        const std::string why = shown.back();
        const std::string start = "It cannot be used: ", end = "; Put it in place is off.";
        ASSERT_EQ(why.rfind(start + (c.said + strlen("cannot be used: ")), 0), 0u) << why;
        ASSERT_GT(why.size(), start.size() + end.size());
        EXPECT_EQ(why.substr(why.size() - end.size()), end);
        EXPECT_EQ(window.Log().back(),
                  mine + ": cannot be used: " + why.substr(start.size(), why.size() - start.size() - end.size()) +
                      "; Put it in place is off");
        shown.pop_back();
        verdict.pop_back();
    }
    EXPECT_EQ(shown, verdict);

    const std::vector<std::string> files = Snapshot(sim);
    before = window.Log().size();
    window.Click(IDC_PUT_SOUND);
    if (refused) {
        EXPECT_EQ(window.Log().size(), before) << "a disabled Put it in place does nothing";
        EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
        return;
    }
    ASSERT_TRUE(window.WaitForLog(before, c.said)) << window.Text(IDC_LOG);
    const std::string placed = ReadText(Join(sim, SOUND));
    switch (c.outcome) {
    case SoundCase::AS_IT_IS:
        EXPECT_TRUE(SameBytes(placed, AsString(c.file())));
        break;
    case SoundCase::CONVERTED: {
        const Console made = RunConsole(copy, "make-sound \"" + mine + "\" made.wav");
        ASSERT_EQ(made.code, 0u);
        EXPECT_TRUE(SameBytes(placed, ReadText(Join(copy, "made.wav"))));
        break;
    }
    case SoundCase::REFUSED: return;
    }
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND) + ".bak"), old));
    EXPECT_EQ(window.Log().back(), "Sound\\VELK_Trim_Sound.wav.bak: the sound as it was, kept once");
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    EXPECT_EQ(window.Text(IDC_SOUND_STATUS).rfind("Sound\\VELK_Trim_Sound.wav: plays ", 0), 0u)
        << window.Text(IDC_SOUND_STATUS);
}

INSTANTIATE_TEST_SUITE_P(Files, SetupWindowSound, testing::ValuesIn(SOUND_CASES),
                         [](const testing::TestParamInfo<SoundCase>& info) { return std::string(info.param.name); });

// A sound offered, the volume moved by keyboard, and put in place: a table
// of files (plain PCM the gauge plays, one that starts late, a Microsoft
// ADPCM click and an .mp3 click) and moves (down, to either end, away and
// back), each against console make-sound with that volume.
struct VolumeCase {
    const char* name;
    std::string (*file)();           // its bytes, or "" for...
    const char* fixture;             // ...a sound of window_sounds.py
    std::vector<WPARAM> keys;        // pressed on the volume slider
    const char* volume;              // its label after them
    const char* plan;                // the line under the verdict
    const char* options;             // make-sound's, for the same file; nullptr: copied as it is
    const char* inPlace;             // the line under the sound in place's verdict after; "" none
    // The volume its peak is said at ("at 60 %"), offered and then in place;
    // nullptr: the level as check-sound says it of the file.
    const char* peakAt;
    const char* inPlacePeakAt;
    bool asks = false;  // very quiet or clipped: Put it in place asks first
};

void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string PlainTone() { return AsString(Tone(1, 1, 22050, 16, 8000)); }
std::string LateStart() { return AsString(Pcm16Wave(SquareTone(10000 / 32768.0, 8000, 4410))); }

const std::vector<WPARAM> DOWN_TO_60(8, VK_LEFT);

const VolumeCase VOLUME_CASES[] = {
    {"QuieterConvertsWhatWouldBeCopied", PlainTone, nullptr, DOWN_TO_60, "&Volume: 60 %",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM at 60 % volume.", "--volume 60",
     "Play plays it at 60 % volume; Put it in place writes it so.", "at 60 %", "at 60 %"},
    {"LouderIsLimitedToNoClipping", PlainTone, nullptr, {VK_END}, "&Volume: 400 %",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM at 327.6 % volume, the loudest it "
     "goes without clipping (400 % asked).",
     "--volume 400",
     "Play plays it at 100 % volume, the loudest it goes without clipping (400 % asked); Put it in place writes it so.",
     "at 327.6 %", "at 100 %", true},
    {"Lowest", PlainTone, nullptr, {VK_HOME}, "&Volume: 10 %",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM at 10 % volume.", "--volume 10",
     "Play plays it at 10 % volume; Put it in place writes it so.", "at 10 %", "at 10 %", true},
    {"BackToUnchangedCopiesAgain", PlainTone, nullptr, {VK_NEXT, VK_PRIOR}, "&Volume: 100 %",
     "Not in place yet: Put it in place copies it as it is.", nullptr, "", nullptr, nullptr},
    {"LateStartIsCut", LateStart, nullptr, {}, "&Volume: 100 %",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM, 0.20 s of silence at the start cut.",
     "", "", nullptr, nullptr},
    {"MsAdpcmClick", nullptr, "click_msadpcm.wav", DOWN_TO_60, "&Volume: 60 %",
     "Not in place yet: Put it in place converts it to 16-bit mono 22050 Hz PCM at 60 % volume, 0.20 s of silence "
     "at the start cut.",
     "--volume 60", "Play plays it at 60 % volume; Put it in place writes it so.", "at 60 %", "at 60 %"},
    {"Mp3Click", nullptr, "click.mp3", DOWN_TO_60, "&Volume: 60 %",
     // The 0.20 s before the click and the encoder's delay (1105 frames), but 5 ms.
     "Not in place yet: Put it in place converts it to 16-bit mono 44100 Hz PCM at 60 % volume, 0.22 s of silence "
     "at the start cut.",
     "--volume 60", "Play plays it at 60 % volume; Put it in place writes it so.", "at 60 %", "at 60 %"},
};

class SetupWindowVolume : public SetupWindow, public testing::WithParamInterface<VolumeCase> {};

TEST_P(SetupWindowVolume, OfferedMovedAndPutInPlaceAsMakeSoundMakesIt)
{
    const VolumeCase& c = GetParam();
    Both(DEMO, PANEL);
    const std::string mine = Join(root, std::string("my sound") + (c.fixture ? strrchr(c.fixture, '.') : ".wav"));
    if (c.fixture)
        ASSERT_TRUE(CopyFileA(WindowSound(c.fixture).c_str(), mine.c_str(), FALSE)) << WindowSound(c.fixture);
    else
        WriteWithFolders(mine, c.file());
    ASSERT_TRUE(Open());
    size_t before = window.Log().size();
    window.Drop(mine);
    ASSERT_TRUE(window.WaitForLog(before, ": offered; ")) << window.Text(IDC_LOG);
    EXPECT_EQ(window.Text(IDC_VOLUME_LABEL), "&Volume: 100 %");
    // The verdict and the start are check-sound's; the peak and the plan
    // line follow the volume: the peak is check-sound's of make-sound's file
    // at that volume.
    const Console checked = RunConsole(copy, "check-sound \"" + mine + "\"");
    ASSERT_FALSE(checked.out.empty());
    std::vector<std::string> shown = {AsOffered(checked.out[0])};
    if (c.peakAt != nullptr) {
        const Console atVolume = RunConsole(copy, "make-sound " + std::string(c.options) + " \"" + mine + "\" peak.wav");
        ASSERT_EQ(atVolume.code, 0u);
        for (const std::string& line : PeakAt(LevelLines(RunConsole(copy, "check-sound peak.wav"), "peak.wav", true),
                                              c.peakAt))
            shown.push_back(line);
    } else {
        for (const std::string& line : LevelLines(checked, mine, true))
            shown.push_back(line);
    }
    shown.push_back(c.plan);

    for (WPARAM key : c.keys)
        window.Key(IDC_VOLUME, key);
    ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, c.volume)) << window.Text(IDC_VOLUME_LABEL);
    ASSERT_TRUE(WaitFor([&] { return Lines(window.Text(IDC_VERDICT) + "\r\n") == shown; }, WAIT_LIMIT_MS, WAIT_POLL_MS))
        << window.Text(IDC_VERDICT);

    before = window.Log().size();
    if (c.asks) {
        // Posted: the question holds the click until it is answered.
        window.ClickLater(IDC_PUT_SOUND);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = window.FindOwnWindow(LEVEL_QUESTION_TITLE.c_str())) != nullptr; },
                            WAIT_LIMIT_MS, WAIT_POLL_MS));
        PostMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    } else {
        window.Click(IDC_PUT_SOUND);
    }
    ASSERT_TRUE(window.WaitForLog(before, "Sound\\VELK_Trim_Sound.wav: ")) << window.Text(IDC_LOG);
    const std::vector<std::string> said = LogSince(window, before);
    ASSERT_FALSE(said.empty());
    const std::string placed = ReadText(Join(sim, SOUND));
    if (c.options == nullptr) {
        EXPECT_TRUE(SameBytes(placed, ReadText(mine)));
        EXPECT_EQ(said[0].rfind("Sound\\VELK_Trim_Sound.wav: now " + mine + ", as it is (", 0), 0u) << said[0];
    } else {
        const Console made = RunConsole(copy, "make-sound " + std::string(c.options) + " \"" + mine + "\" made.wav");
        ASSERT_EQ(made.code, 0u) << (made.err.empty() ? "" : made.err[0]);
        EXPECT_TRUE(SameBytes(placed, ReadText(Join(copy, "made.wav"))));
        EXPECT_EQ(said[0], "Sound\\VELK_Trim_Sound.wav: now " + mine + ", converted as make-sound does (" +
                               MadeWords(made, "made.wav") + ")");
    }
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    // The sound in place has the volume now: the slider is back at 100 %,
    // and the verdict is check-sound's of the file in place, its first line
    // once, as the Sound file line.
    EXPECT_EQ(window.Text(IDC_VOLUME_LABEL), "&Volume: 100 %");
    const Console inPlace = RunConsole(sim, "check-sound");
    ASSERT_FALSE(inPlace.out.empty());
    EXPECT_EQ(window.Text(IDC_SOUND_STATUS), inPlace.out[0]);
    shown = NotTheReleases(LevelLines(inPlace, SOUND, false));
    EXPECT_EQ(Lines(window.Text(IDC_VERDICT) + "\r\n"), shown);
    // The same moves with no sound offered: Play plays the sound in place
    // at that volume, and Put it in place writes it so, as the line under
    // it says, with its peak at that volume.
    for (WPARAM key : c.keys)
        window.Key(IDC_VOLUME, key);
    ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, c.volume)) << window.Text(IDC_VOLUME_LABEL);
    if (c.inPlacePeakAt != nullptr) {
        const Console again = RunConsole(copy, "make-sound " + std::string(c.options) + " --keep-start \"" +
                                                   Join(sim, SOUND) + "\" again.wav");
        ASSERT_EQ(again.code, 0u);
        shown = NotTheReleases(
            PeakAt(LevelLines(RunConsole(copy, "check-sound again.wav"), "again.wav", false), c.inPlacePeakAt));
    }
    if (*c.inPlace)
        shown.push_back(c.inPlace);
    EXPECT_TRUE(WaitFor([&] {
        return Lines(window.Text(IDC_VERDICT) + "\r\n") == shown && window.Enabled(IDC_PUT_SOUND) == (*c.inPlace != 0);
    }, WAIT_LIMIT_MS, WAIT_POLL_MS)) << window.Text(IDC_VERDICT);
}

INSTANTIATE_TEST_SUITE_P(Moves, SetupWindowVolume, testing::ValuesIn(VOLUME_CASES),
                         [](const testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

// The sound in place at a volume: Put it in place writes what Play plays,
// make-sound --volume 60 --keep-start of the old file, which it keeps.
TEST_F(SetupWindow, TheSoundInPlaceIsPutInPlaceAtTheVolume)
{
    Both(DEMO, PANEL);
    const std::string old = PlainTone();
    WriteWithFolders(Join(sim, SOUND), old);
    WriteWithFolders(Join(copy, "old.wav"), old);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND)) << "at 100 % there is nothing to write";
    // check-sound's verdict once, as the Sound file line; its level under
    // it as Sound to play.
    const Console checked = RunConsole(sim, "check-sound");
    ASSERT_FALSE(checked.out.empty());
    EXPECT_EQ(window.Text(IDC_SOUND_STATUS), checked.out[0]);
    std::vector<std::string> shown = NotTheReleases(LevelLines(checked, SOUND, false));
    EXPECT_EQ(Lines(window.Text(IDC_VERDICT) + "\r\n"), shown);
    const std::vector<std::string> atFirst = shown;

    // At 60 %, the peak of what make-sound makes at 60 %.
    for (WPARAM key : DOWN_TO_60)
        window.Key(IDC_VOLUME, key);
    ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, "&Volume: 60 %"));
    const Console made = RunConsole(copy, "make-sound --volume 60 --keep-start old.wav made.wav");
    ASSERT_EQ(made.code, 0u) << (made.err.empty() ? "" : made.err[0]);
    shown = NotTheReleases(PeakAt(LevelLines(RunConsole(copy, "check-sound made.wav"), "made.wav", false), "at 60 %"));
    EXPECT_NE(shown, atFirst);
    shown.push_back("Play plays it at 60 % volume; Put it in place writes it so.");
    ASSERT_TRUE(WaitFor([&] {
        return Lines(window.Text(IDC_VERDICT) + "\r\n") == shown && window.Enabled(IDC_PUT_SOUND);
    }, WAIT_LIMIT_MS, WAIT_POLL_MS)) << window.Text(IDC_VERDICT);

    const size_t before = window.Log().size();
    window.Click(IDC_PUT_SOUND);
    EXPECT_EQ(LogSince(window, before),
              (std::vector<std::string>{"Sound\\VELK_Trim_Sound.wav: now Sound\\VELK_Trim_Sound.wav, converted as "
                                        "make-sound does (" + MadeWords(made, "made.wav") + ")",
                                        "Sound\\VELK_Trim_Sound.wav.bak: the sound as it was, kept once"}));
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), ReadText(Join(copy, "made.wav"))));
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND) + ".bak"), old));
    // As after any put: the slider back at 100 %, the sound in place looked
    // at again, nothing more to write.
    EXPECT_EQ(window.Text(IDC_VOLUME_LABEL), "&Volume: 100 %");
    EXPECT_EQ(SendMessageA(window.Control(IDC_VOLUME), TBM_GETPOS, 0, 0), 100 / 5) << "the slider's own position";
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    const Console now = RunConsole(sim, "check-sound");
    ASSERT_FALSE(now.out.empty());
    shown = NotTheReleases(LevelLines(now, SOUND, false));
    EXPECT_EQ(Lines(window.Text(IDC_VERDICT) + "\r\n"), shown);
    EXPECT_NE(shown, atFirst) << "check-sound says the same of the quieter sound";
}

// The sound in place that only a conversion makes one the gauge plays: the
// window says status's finding with its own advice, not the console's.
TEST_F(SetupWindow, ASoundInPlaceToConvertIsAdvisedInTheWindowsWords)
{
    Both(DEMO, PANEL);
    Both(SOUND, AsString(Tone(1, 1, 44100, 24, 20000)));
    ASSERT_TRUE(Open());
    const Console status = RunConsole(copy, "status");
    ASSERT_GE(status.out.size(), 2u);
    const std::string inPlace = WithoutConsoleAdvice(status.out[1]) + "; Choose sound... converts one as it puts it in place";
    EXPECT_EQ(window.Text(IDC_SOUND_STATUS), inPlace);
    // Sound to play does not say it again: its level alone.
    const Console checked = RunConsole(copy, "check-sound");
    EXPECT_EQ(Lines(window.Text(IDC_VERDICT) + "\r\n"), NotTheReleases(LevelLines(checked, SOUND, false)));
}

// A sound in place that cannot be replaced: refused, said, left as it was.
TEST_F(SetupWindow, AReadOnlySoundInPlaceIsRefusedAndLeftAsItWas)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string old = AsString(TwoLevels(100, 100));
    WriteWithFolders(Join(sim, SOUND), old);
    ASSERT_TRUE(SetFileAttributesA(Join(sim, SOUND).c_str(), FILE_ATTRIBUTE_READONLY));
    const std::string mine = Join(root, "new.wav");
    WriteWithFolders(mine, AsString(Tone(1, 1, 22050, 16, 8000)));
    ASSERT_TRUE(Open());
    const std::vector<std::string> files = Snapshot(sim);
    size_t before = window.Log().size();
    window.Drop(mine);
    ASSERT_TRUE(window.WaitForLog(before, ": offered; ")) << window.Text(IDC_LOG);
    before = window.Log().size();
    window.Click(IDC_PUT_SOUND);
    EXPECT_EQ(LogSince(window, before),
              std::vector<std::string>{"Sound\\VELK_Trim_Sound.wav: cannot be changed: it is read-only; nothing changed"});
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
    EXPECT_TRUE(window.Enabled(IDC_PUT_SOUND)) << "the sound stays offered";
}

// Explorer starts the program with a file dropped on its icon as its only
// argument: the window opens with that sound offered, a WAV or an .mp3.
TEST_F(SetupWindow, ASoundFileAloneOnTheCommandLineIsOffered)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    struct Dropped {
        std::string name, bytes, verdict, said;
    } files[] = {{"dropped on the icon.wav", AsString(Tone(1, 1, 22050, 16, 8000)),
                  ": plays 0.36 s of 16-bit mono 22050 Hz PCM", ", as it is ("},
                 {"dropped on the icon.mp3", ReadText(WindowSound("click.mp3")), ": silent: an MP3 file (MPEG-1 Layer III",
                  ", converted as make-sound does ("}};
    for (const Dropped& file : files) {
        SCOPED_TRACE(file.name);
        const std::string mine = Join(root, file.name);
        WriteWithFolders(mine, file.bytes);
        DeleteFileA(Join(sim, SOUND).c_str());
        ASSERT_TRUE(Open("\"" + mine + "\""));
        EXPECT_TRUE(window.Enabled(IDC_PUT_SOUND));
        EXPECT_EQ(window.Log().back(), mine + ": offered; listen with Play, then Put it in place makes it the gauge's sound");
        EXPECT_EQ(window.Text(IDC_VERDICT).rfind(mine + file.verdict, 0), 0u) << window.Text(IDC_VERDICT);
        const size_t before = window.Log().size();
        window.Click(IDC_PUT_SOUND);
        ASSERT_TRUE(window.WaitForLog(before, "Sound\\VELK_Trim_Sound.wav: now " + mine + file.said))
            << window.Text(IDC_LOG);
        if (file.said == ", as it is (") {
            EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), file.bytes));
        } else {
            const Console made = RunConsole(copy, "make-sound \"" + mine + "\" made.wav");
            ASSERT_EQ(made.code, 0u);
            EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), ReadText(Join(copy, "made.wav"))));
        }
        // No sound was there: the empty backup marks it, so that uninstall
        // deletes this one and never takes it for the pilot's.
        EXPECT_EQ(ReadText(Join(sim, SOUND) + ".bak"), "") << "no sound was there to keep";
        EXPECT_FALSE(window.Enabled(IDC_PUT_BACK)) << "no original to put back";
        DeleteFileA((Join(sim, SOUND) + ".bak").c_str());
        EXPECT_EQ(window.Close(), 0u);
    }
}

// Choose sound... opens the common file dialog, which offers WAV and MP3
// files; the name typed into it and Open offer that sound as a drop does,
// the folder untouched, and Put it in place puts it there at the volume set.
TEST_F(SetupWindow, ChooseSoundTakesTheFileNamedInTheFileDialog)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string mine = Join(root, "chosen.mp3");
    ASSERT_TRUE(CopyFileA(WindowSound("click.mp3").c_str(), mine.c_str(), FALSE));
    ASSERT_TRUE(Open());
    for (WPARAM key : DOWN_TO_60)
        window.Key(IDC_VOLUME, key);
    ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, "&Volume: 60 %"));
    const size_t before = window.Log().size();
    window.ClickLater(IDC_CHOOSE_SOUND);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = window.FindOwnWindow("Choose the trim sound")) != nullptr; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS));
    // The file type box (cmb1) starts on the first filter.
    EXPECT_EQ(SetupWindowDriver::TextOf(GetDlgItem(dialog, 0x470)), "Sound files (*.wav, *.mp3)");
    // The file name box: an edit of its own (edt1), or the edit inside the
    // combo box (cmb13) of newer dialogs, itself inside a ComboBoxEx.
    HWND name = GetDlgItem(dialog, 0x480);
    for (HWND box = GetDlgItem(dialog, 0x47C); name == nullptr && box != nullptr;
         box = FindWindowExA(box, nullptr, "ComboBox", nullptr))
        name = FindWindowExA(box, nullptr, "Edit", nullptr);
    ASSERT_NE(name, nullptr) << "the dialog's controls: " << Children(dialog);
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(mine.c_str()));
    const std::vector<std::string> files = Snapshot(sim);
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(window.WaitForLog(before, mine + ": offered; ")) << window.Text(IDC_LOG);
    EXPECT_TRUE(Snapshot(sim) == files) << "offered only: the folder is as it was";
    ASSERT_TRUE(WaitFor([&] { return window.Text(IDC_VERDICT).find("at 60 % volume") != std::string::npos; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS))
        << window.Text(IDC_VERDICT);
    EXPECT_TRUE(window.Enabled(IDC_PUT_SOUND));
    window.Click(IDC_PUT_SOUND);
    ASSERT_TRUE(window.WaitForLog(before, "converted as make-sound does")) << window.Text(IDC_LOG);
    const Console made = RunConsole(copy, "make-sound --volume 60 \"" + mine + "\" made.wav");
    ASSERT_EQ(made.code, 0u);
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), ReadText(Join(copy, "made.wav"))));
    EXPECT_EQ(window.Text(IDC_VOLUME_LABEL), "&Volume: 100 %");
}

// One Play, heard: the capture holds the buffer the model of the sound cue
// fills for that file, at the device's rate: the first 0.7 s, its first
// level then its second, and silence after.
TEST_F(SetupWindow, PlayIsHeardAsTheGaugeFillsItsBuffer)
{
    ASSERT_NE(std::getenv("TRIM_CAPTURE_WAV"), nullptr) << "run through CTest";
    const CaptureTurn turn;
    ASSERT_TRUE(turn.Taken());
    // 0.5 s at +8000, then 0.5 s at -8000: 0.2 s of the second level fits.
    const Bytes file = TwoLevels(11025, 11025);
    WriteWithFolders(Join(sim, SOUND), AsString(file));
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const ModelCue model = ModelSoundCueLoad(file, 22050 * 2 * 7 / 10);
    ASSERT_TRUE(model.buffer);
    ASSERT_EQ(model.bufferBytes, 30870u);
    long high = 0, low = 0;
    for (size_t i = 0; i + 1 < model.contents.size(); i += 2) {
        const int16_t v = int16_t(model.contents[i] | model.contents[i + 1] << 8);
        (v > 0 ? high : low) += 1;
    }
    ASSERT_EQ(high + low, 15435);

    const long expected = (high + low) * long(PLAY_RATE) / 22050;
    // Counted as the gauge's capture tests count a firing: the sounding
    // frames span the buffer at the device's rate, give or take the
    // resampler's few frames of ringing at either edge, with no gap; the
    // file's first level sounds throughout up to its second, which sounds
    // for as long as the model's buffer holds it.
    constexpr int16_t TENTH = 3277;
    constexpr long EDGE = PLAY_EDGE;
    Heard heard;
    HearPlay(
        [&] {
            ASSERT_TRUE(Open());
            const size_t before = window.Log().size();
            window.Click(IDC_PLAY);
            ASSERT_EQ(LogSince(window, before),
                      std::vector<std::string>{"Playing Sound\\VELK_Trim_Sound.wav: plays the first 0.70 s of 1.00 s "
                                               "of 16-bit mono 22050 Hz PCM; the rest is cut"});
        },
        expected, 0, heard);
    if (HasFatalFailure())
        return;
    const CapturedPcm& pcm = heard.pcm;
    const long first = heard.first, last = heard.last;
    long below = 0, lastAbove = -1, firstBelow = -1;
    for (size_t f = 0; f < pcm.Frames(); ++f) {
        const int16_t l = pcm.At(f, 0);
        EXPECT_EQ(l, pcm.At(f, 1)) << "frame " << f;
        if (l > TENTH) {
            lastAbove = long(f);
        } else if (l < -TENTH) {
            ++below;
            firstBelow = firstBelow < 0 ? long(f) : firstBelow;
        }
    }
    EXPECT_NEAR(last - first + 1, expected, EDGE);
    EXPECT_NEAR(below, low * long(PLAY_RATE) / 22050, EDGE);
    EXPECT_LT(lastAbove, firstBelow) << "the file's first level sounds first";
    EXPECT_NEAR(firstBelow - lastAbove, 1, EDGE);
    // The levels themselves, away from the edges: 8000 of 32768 as mixed.
    for (long f = first + 200; f < lastAbove - 200; ++f)
        ASSERT_NEAR(pcm.At(f, 0), 8000, 40) << "frame " << f;
    for (long f = firstBelow + 200; f < last - 200; ++f)
        ASSERT_NEAR(pcm.At(f, 0), -8000, 40) << "frame " << f;
}

// Play of an offered Microsoft ADPCM click at 60 %: the capture holds, sample
// for sample, what the model of the sound cue fills its buffer with from the
// file console make-sound --volume 60 writes of it. The click is at the
// device's own rate, 48000 Hz, so that Wine's mixer resamples nothing and
// every sample can be compared.
TEST_F(SetupWindow, PlayOfAnOfferedClickIsHeardAtTheVolumeAsMakeSoundMakesIt)
{
    ASSERT_NE(std::getenv("TRIM_CAPTURE_WAV"), nullptr) << "run through CTest";
    const CaptureTurn turn;
    ASSERT_TRUE(turn.Taken());
    Both(DEMO, PANEL);
    const std::string mine = Join(root, "pack click.wav");
    ASSERT_TRUE(CopyFileA(WindowSound("click_msadpcm_48000.wav").c_str(), mine.c_str(), FALSE));
    const Console made = RunConsole(copy, "make-sound --volume 60 \"" + mine + "\" made.wav");
    ASSERT_EQ(made.code, 0u);
    const std::string madeBytes = ReadText(Join(copy, "made.wav"));
    const ModelCue model = ModelSoundCueLoad(Bytes(madeBytes.begin(), madeBytes.end()), PLAY_RATE * 2 * 7 / 10);
    ASSERT_TRUE(model.buffer);
    std::vector<int16_t> buffer;
    for (size_t i = 0; i + 1 < model.contents.size(); i += 2)
        buffer.push_back(int16_t(model.contents[i] | model.contents[i + 1] << 8));
    long soundFirst = -1, soundLast = -1;
    for (size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i] != 0) {
            soundFirst = soundFirst < 0 ? long(i) : soundFirst;
            soundLast = long(i);
        }
    ASSERT_GE(soundFirst, 0);
    const long length = soundLast - soundFirst + 1;

    // The click's own quiet samples may round to silence inside it; a gap
    // longer than its longest run of zeros is the device's.
    long zeros = 0;
    for (long i = soundFirst, run = 0; i <= soundLast; ++i) {
        run = buffer[i] == 0 ? run + 1 : 0;
        zeros = std::max(zeros, run);
    }
    constexpr long EDGE = PLAY_EDGE;
    Heard heard;
    HearPlay(
        [&] {
            ASSERT_TRUE(Open());
            size_t before = window.Log().size();
            window.Drop(mine);
            ASSERT_TRUE(window.WaitForLog(before, ": offered; ")) << window.Text(IDC_LOG);
            for (WPARAM key : DOWN_TO_60)
                window.Key(IDC_VOLUME, key);
            ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, "&Volume: 60 %"));
            ASSERT_TRUE(
                WaitFor([&] { return window.Text(IDC_VERDICT).find("at 60 % volume") != std::string::npos; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS))
                << window.Text(IDC_VERDICT);
            before = window.Log().size();
            window.Click(IDC_PLAY);
            ASSERT_EQ(LogSince(window, before),
                      std::vector<std::string>{"Playing " + mine + ", converted as make-sound does (" +
                                               MadeWords(made, "made.wav") + ")"});
        },
        length, zeros, heard);
    if (HasFatalFailure())
        return;
    const CapturedPcm& pcm = heard.pcm;
    const long first = heard.first, last = heard.last;
    EXPECT_NEAR(last - first + 1, length, EDGE);
    int worst = 0;
    long worstAt = 0;
    for (long k = 0; k < length && first + k < long(pcm.Frames()); ++k) {
        EXPECT_EQ(pcm.At(size_t(first + k), 0), pcm.At(size_t(first + k), 1)) << "frame " << first + k;
        const int off = std::abs(pcm.At(size_t(first + k), 0) - buffer[size_t(soundFirst + k)]);
        if (off > worst) {
            worst = off;
            worstAt = k;
        }
    }
    std::printf("capture: %ld frames of sound, at most %d off the model's buffer (frame %ld of it)\n", length, worst,
                worstAt);
    // Measured 0 under Wine 8 and 10; one step for the float mix rounding.
    EXPECT_LE(worst, 1) << "frame " << worstAt << " of the sound";
}

// Drawn by Common Controls 6, as the program's manifest asks: only their
// buttons answer BCM_GETIDEALSIZE, the system's older ones (the Windows 95
// look) do not.
TEST_F(SetupWindow, HasTheSystemsLookOfCommonControls6)
{
    ASSERT_TRUE(Open());
    DWORD id = 0;
    GetWindowThreadProcessId(window.Dialog(), &id);
    HANDLE child = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
    ASSERT_NE(child, nullptr);
    // The message carries a pointer, which only means something in the child.
    void* remote = VirtualAllocEx(child, nullptr, sizeof(SIZE), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr);
    SIZE ideal = {};
    WriteProcessMemory(child, remote, &ideal, sizeof ideal, nullptr);
    const LRESULT answered =
        SendMessageA(window.Control(IDC_PLAY), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(remote));
    ReadProcessMemory(child, remote, &ideal, sizeof ideal, nullptr);
    VirtualFreeEx(child, remote, 0, MEM_RELEASE);
    CloseHandle(child);
    EXPECT_TRUE(answered) << "the buttons are not Common Controls 6's";
    EXPECT_GT(ideal.cx, 0);
    EXPECT_GT(ideal.cy, 0);
}

// Every control inside the window and none over another, at the size the
// window opens with and made larger; window_dpi.sh runs it at 144 and 192
// DPI as well, and names the DPI.
TEST_F(SetupWindow, ControlsStayInsideAndApartWhenTheWindowGrows)
{
    if (const char* dpi = std::getenv("SETUP_WINDOW_DPI")) {
        // Aware of the DPI as the program is: Wine 10 shows a program that is
        // not 96 DPI and scales its windows.
        using SetAware = BOOL(WINAPI*)();
        if (auto aware = reinterpret_cast<SetAware>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware"))))
            aware();
        HDC screen = GetDC(nullptr);
        ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), std::atoi(dpi)) << "Wine does not run at that DPI";
        ReleaseDC(nullptr, screen);
    }
    WriteWithFolders(Join(sim, DEMO), PANEL);
    // The German dialog has a layout of its own.
    for (const char* language : {"--language en", "--language de"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(Open(language));
        const int ids[] = {IDC_FOLDER_LABEL, IDC_FOLDER,       IDC_CHOOSE_FOLDER, IDC_GAUGE_LABEL,  IDC_GAUGE_STATUS,
                           IDC_SOUND_LABEL,  IDC_SOUND_STATUS, IDC_PANELS_LABEL,  IDC_PANELS,       IDC_VERDICT_LABEL,
                           IDC_VERDICT,      IDC_PLAY,         IDC_VOLUME_LABEL,  IDC_VOLUME,       IDC_CHOOSE_SOUND,
                           IDC_PUT_SOUND,    IDC_LOG_LABEL,    IDC_LOG,           IDC_RUN_AS_ADMIN,  IDC_PUT_BACK,
                           IDCANCEL};
        RECT opened;
        GetWindowRect(window.Dialog(), &opened);
        const int grow[][2] = {{0, 0}, {200, 180}, {100, 0}, {0, 0}};
        RECT listAtFirst = {};
        for (const auto& g : grow) {
            SCOPED_TRACE(std::to_string(g[0]) + " x " + std::to_string(g[1]) + " larger");
            SetWindowPos(window.Dialog(), nullptr, 0, 0, opened.right - opened.left + g[0],
                         opened.bottom - opened.top + g[1], SWP_NOMOVE | SWP_NOZORDER);
            RECT client;
            GetClientRect(window.Dialog(), &client);
            std::vector<RECT> rects;
            for (int id : ids) {
                RECT r;
                GetWindowRect(window.Control(id), &r);
                MapWindowPoints(nullptr, window.Dialog(), reinterpret_cast<POINT*>(&r), 2);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << "control " << id << " reaches out of the window";
                for (size_t j = 0; j < rects.size(); ++j) {
                    RECT both;
                    EXPECT_FALSE(IntersectRect(&both, &r, &rects[j])) << "controls " << id << " and " << ids[j] << " overlap";
                }
                rects.push_back(r);
            }
            // The button row ends on the right edge the list and the log share, and moves with it.
            RECT put, log;
            GetWindowRect(window.Control(IDC_PUT_SOUND), &put);
            GetWindowRect(window.Control(IDC_LOG), &log);
            EXPECT_EQ(put.right, log.right) << "Put it in place ends where the log ends";
            RECT list;
            GetWindowRect(window.Control(IDC_PANELS), &list);
            if (g[0] == 0 && g[1] == 0 && listAtFirst.right == 0)
                listAtFirst = list;
            EXPECT_EQ(list.right - list.left, listAtFirst.right - listAtFirst.left + g[0]) << "the list takes the width";
            EXPECT_GE(list.bottom - list.top, listAtFirst.bottom - listAtFirst.top + g[1] / 2) << "and most of the height";
        }
    EXPECT_EQ(window.Close(), 0u);
    }
}

// Started from Explorer with arguments that are no command (its console is
// its own, so nobody would read it): the window opens and says what was
// wrong, nothing is offered and nothing changes. Typed at a command prompt,
// the same words as ever and exit 2.
TEST_F(SetupWindow, AStartFromExplorerThatIsNoCommandOpensTheWindowAndSaysWhy)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string gone = Join(root, "gone.wav"), notes = Join(root, "notes.txt");
    const std::string first = Join(root, "first.wav"), second = Join(root, "second.wav");
    WriteWithFolders(notes, "a pilot's notes\r\n");
    WriteWithFolders(first, AsString(Tone(1, 1, 22050, 16, 8000)));
    WriteWithFolders(second, AsString(Tone(1, 1, 22050, 16, 8000)));
    const struct {
        std::string arguments, said;
    } cases[] = {
        {"\"" + gone + "\"", gone + ": no such file; drop a WAV or MP3 file on the program's icon, or take one with "
                               "Choose sound..."},
        {"\"" + notes + "\"", notes + ": not a sound file (the program takes WAV and MP3 files); nothing was offered"},
        {"\"" + first + "\" \"" + second + "\"",
         "Started with 2 files: one sound at a time, so none was offered; drop one on the window or the program's "
         "icon"},
    };
    const std::vector<std::string> files = Snapshot(sim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        ASSERT_TRUE(OpenFromExplorer(c.arguments)) << "no window opened";
        ASSERT_TRUE(WaitFor([&] { return !window.Log().empty() && window.Log().back() == c.said; },
                            WAIT_LIMIT_MS, WAIT_POLL_MS))
            << window.Text(IDC_LOG);
        const std::vector<std::string> log = window.Log();
        EXPECT_NE(std::find(log.begin(), log.end(), "Working on the simulator folder " + sim), log.end());
        EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
        EXPECT_EQ(window.Text(IDC_VERDICT).find("Not in place yet"), std::string::npos) << "nothing is offered";
        EXPECT_EQ(window.Close(), 0u);
        EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
        const Console typed = RunConsole(sim, c.arguments);
        EXPECT_EQ(typed.code, 2u);
        ASSERT_FALSE(typed.err.empty());
        EXPECT_EQ(typed.err[0].rfind("VELK_Trim_Sound_Setup: no command \"", 0), 0u) << typed.err[0];
    }
}

// A check in a simulator folder without the gauge module (or with a file
// that is not this gauge): refused as add refuses it, the box back, the
// panel as it was.
TEST_F(SetupWindow, ACheckWithoutTheGaugeModuleChangesNothing)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    for (const char* module : {"", "MZ but not this gauge"}) {
        SCOPED_TRACE(module);
        if (*module != '\0')
            WriteWithFolders(Join(sim, GAUGE), module);
        ASSERT_TRUE(Open());
        const int demo = window.Item("Demo\\Panel");
        ASSERT_GE(demo, 0);
        const std::vector<std::string> files = Snapshot(sim);
        const size_t before = window.Log().size();
        window.PressSpaceOn(demo);
        ASSERT_TRUE(window.WaitForLog(before, GAUGE + ": ")) << window.Text(IDC_LOG);
        const std::string said = LogSince(window, before).back();
        EXPECT_EQ(said.rfind(GAUGE + (*module ? ": not this gauge (" : ": missing;"), 0), 0u) << said;
        EXPECT_NE(said.find("; the gauge would not show, so nothing changed: unpack the release ZIP into this "
                            "simulator folder first, then add the gauge again"),
                  std::string::npos)
            << said;
        EXPECT_TRUE(WaitFor([&] { return !window.Checked(demo); }, WAIT_LIMIT_MS, WAIT_POLL_MS)) << "the box goes back";
        EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
        EXPECT_EQ(window.Close(), 0u);
    }
}

// A text file named .wav, dropped on the icon: offered as what it is, a
// file that cannot be used, with Put it in place off and the reason above it.
TEST_F(SetupWindow, ATextFileNamedWavIsNeverChosen)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string fake = Join(root, "fake.wav");
    WriteWithFolders(fake, "this is not a sound\r\n");
    const std::vector<std::string> files = Snapshot(sim);
    ASSERT_TRUE(OpenFromExplorer("\"" + fake + "\""));
    const std::string why = "not a RIFF WAVE file";
    ASSERT_TRUE(WaitFor([&] { return !window.Log().empty() && window.Log().back().find(fake + ": ") == 0; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS))
        << window.Text(IDC_LOG);
    EXPECT_EQ(window.Log().back().rfind(fake + ": cannot be used: " + why, 0), 0u) << window.Log().back();
    EXPECT_EQ(window.Log().back().find("chosen"), std::string::npos);
    const std::vector<std::string> shown = Lines(window.Text(IDC_VERDICT) + "\r\n");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().rfind("It cannot be used: " + why, 0), 0u) << shown.back();
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    window.Click(IDC_PUT_SOUND);
    EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
}

// Up, Right and Page Up make it louder; Down, Left and Page Down quieter;
// Home and End go to either end. Read from the slider and its label.
TEST_F(SetupWindow, TheVolumeKeysGoUpAsAPilotExpects)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    ASSERT_TRUE(Open());
    const struct {
        WPARAM key;
        int percent;
    } presses[] = {{VK_UP, 105},   {VK_RIGHT, 110}, {VK_PRIOR, 135}, {VK_DOWN, 130},
                   {VK_LEFT, 125}, {VK_NEXT, 100},  {VK_HOME, 10},   {VK_END, 400}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.key);
        window.Key(IDC_VOLUME, press.key);
        ASSERT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, "&Volume: " + std::to_string(press.percent) + " %"))
            << window.Text(IDC_VOLUME_LABEL);
        EXPECT_EQ(window.SliderPosition(IDC_VOLUME) * 5, press.percent);
    }
}

// A very quiet sound asks before it is written: No leaves the folder as it
// was, Yes puts it in place. Then Put back the original sound gives back
// the sound there before, and is off again.
TEST_F(SetupWindow, AVeryQuietSoundAsksFirstAndTheOriginalCanBePutBack)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    const std::string old = AsString(TwoLevels(100, 100));
    WriteWithFolders(Join(sim, SOUND), old);
    const std::string quiet = Join(root, "quiet.wav");
    WriteWithFolders(quiet, AsString(TwoLevels(3000, 3000, 200)));
    ASSERT_TRUE(Open());
    EXPECT_FALSE(window.Enabled(IDC_PUT_BACK)) << "nothing was put in place yet";
    size_t before = window.Log().size();
    window.Drop(quiet);
    ASSERT_TRUE(window.WaitForLog(before, ": offered; ")) << window.Text(IDC_LOG);
    const std::vector<std::string> files = Snapshot(sim);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDNO ? "No" : "Yes");
        before = window.Log().size();
        window.ClickLater(IDC_PUT_SOUND);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (box = window.FindOwnWindow(LEVEL_QUESTION_TITLE.c_str())) != nullptr; },
                            WAIT_LIMIT_MS, WAIT_POLL_MS));
        PostMessageA(GetDlgItem(box, answer), BM_CLICK, 0, 0);
        ASSERT_TRUE(window.WaitForLog(before, answer == IDNO ? "not put in place; nothing changed" : "Sound\\VELK_Trim_Sound.wav: now "))
            << window.Text(IDC_LOG);
        if (answer == IDNO) {
            EXPECT_TRUE(Snapshot(sim) == files) << "the folder changed";
        }
    }
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), ReadText(quiet)));
    ASSERT_TRUE(WaitFor([&] { return window.Enabled(IDC_PUT_BACK); }, WAIT_LIMIT_MS, WAIT_POLL_MS));
    before = window.Log().size();
    window.Click(IDC_PUT_BACK);
    ASSERT_TRUE(window.WaitForLog(before, "Sound\\VELK_Trim_Sound.wav: the sound there before this program first put one "
                                          "in place, put back from Sound\\VELK_Trim_Sound.wav.bak"))
        << window.Text(IDC_LOG);
    EXPECT_TRUE(SameBytes(ReadText(Join(sim, SOUND)), old));
    EXPECT_FALSE(Exists(Join(sim, SOUND) + ".bak"));
    EXPECT_FALSE(window.Enabled(IDC_PUT_BACK));
}

} // namespace

namespace {

std::wstring WideTextOf(HWND control)
{
    const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(size_t(length) + 1, L'\0');
    text.resize(size_t(SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]))));
    return text;
}

// The text as drawn: a single '&' marks the letter underlined and is not drawn.
std::wstring Drawn(const std::wstring& text, wchar_t* mnemonic)
{
    std::wstring drawn;
    *mnemonic = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&')
                *mnemonic = wchar_t(std::towlower(text[i]));
        }
        drawn += text[i];
    }
    return drawn;
}

SIZE Extent(HDC dc, const std::wstring& text)
{
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), int(text.size()), &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

// Each control's text fits its control, in German, whose words are longer,
// and in English, measured with the dialog's own font at the DPI Wine runs
// at (window_dpi.sh runs it at 144 and 192): that it is the dialog's font
// shows in the dialog's size, which its dialog units give. The column heads
// fit their columns; no two controls share a letter to jump to.
TEST_F(SetupWindow, EachControlsTextFitsItInGermanAndEnglish)
{
    if (std::getenv("SETUP_WINDOW_DPI")) {
        using SetAware = BOOL(WINAPI*)();
        if (auto aware = reinterpret_cast<SetAware>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "SetProcessDPIAware"))))
            aware();
    }
    WriteWithFolders(Join(sim, DEMO), PANEL);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    LOGFONTW shell = {};
    shell.lfHeight = -MulDiv(8, dpi, 72);
    shell.lfWeight = FW_NORMAL;
    shell.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(shell.lfFaceName, L"MS Shell Dlg 2");
    HFONT font = CreateFontIndirectW(&shell);
    ASSERT_NE(font, nullptr);
    HGDIOBJ was = SelectObject(screen, font);
    // The dialog's horizontal base unit as Windows takes it from its font.
    const SIZE letters = Extent(screen, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (letters.cx / 26 + 1) / 2;
    const struct {
        const char* option;
        const char* title;
        const wchar_t* folderButton;
        std::vector<std::wstring> heads;
    } languages[] = {
        {"--language de", SETUP_WINDOW_TITLE_GERMAN, L"&Ordner...", {L"Panel", L"Trimmsound-Gauge", L"Mitbenutzt von"}},
        {"--language en", SETUP_WINDOW_TITLE, L"&Folder...", {L"Panel", L"Trim sound gauge", L"Shared with"}},
    };
    const int texts[] = {IDC_FOLDER_LABEL, IDC_CHOOSE_FOLDER, IDC_GAUGE_LABEL, IDC_SOUND_LABEL, IDC_PANELS_LABEL,
                         IDC_VERDICT_LABEL, IDC_PLAY,         IDC_VOLUME_LABEL, IDC_CHOOSE_SOUND, IDC_PUT_SOUND,
                         IDC_LOG_LABEL,    IDC_REMOVE_ALL,    IDC_RUN_AS_ADMIN, IDC_PUT_BACK,     IDCANCEL};
    for (const auto& language : languages) {
        SCOPED_TRACE(std::string(language.option) + " at " + std::to_string(dpi) + " DPI");
        ASSERT_TRUE(Open(language.option));
        EXPECT_EQ(SetupWindowDriver::TextOf(window.Dialog()), language.title);
        EXPECT_EQ(WideTextOf(window.Control(IDC_CHOOSE_FOLDER)), language.folderButton);
        RECT client;
        GetClientRect(window.Dialog(), &client);
        EXPECT_NEAR(client.right, MulDiv(440, baseX, 4), 1) << "the dialog is not laid out in this font";
        // The volume label at its widest value as well as at 100 %.
        for (WPARAM key : {WPARAM(0), WPARAM(VK_END)}) {
            if (key != 0) {
                window.Key(IDC_VOLUME, key);
                ASSERT_TRUE(WaitFor([&] { return WideTextOf(window.Control(IDC_VOLUME_LABEL)).find(L"400") !=
                                                   std::wstring::npos; }, WAIT_LIMIT_MS, WAIT_POLL_MS));
            }
            std::vector<wchar_t> mnemonics;
            for (int id : texts) {
                wchar_t mnemonic = 0;
                const std::wstring text = Drawn(WideTextOf(window.Control(id)), &mnemonic);
                RECT room;
                GetClientRect(window.Control(id), &room);
                char name[16];
                snprintf(name, sizeof name, "%d", id);
                // A button's frame and focus rectangle take a few pixels a side.
                wchar_t className[32] = L"";
                GetClassNameW(window.Control(id), className, 32);
                const int frame = lstrcmpiW(className, L"Button") == 0 ? 2 * (GetSystemMetrics(SM_CXEDGE) + 2) : 0;
                const SIZE needs = Extent(screen, text);
                EXPECT_LE(needs.cx, room.right - frame) << "control " << name << " cut off: "
                                                        << std::string(text.begin(), text.end());
                EXPECT_LE(needs.cy, room.bottom) << "control " << name << " too low for its text";
                EXPECT_GT(needs.cx, 0) << "control " << name << " has no text";
                if (mnemonic != 0) {
                    EXPECT_EQ(std::count(mnemonics.begin(), mnemonics.end(), mnemonic), 0)
                        << "control " << name << " shares its letter " << char(mnemonic);
                    mnemonics.push_back(mnemonic);
                }
            }
        }
        // Each column head with the header's padding on either side.
        HWND list = window.Control(IDC_PANELS);
        for (size_t column = 0; column < language.heads.size(); ++column) {
            const int width = int(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0));
            EXPECT_LE(Extent(screen, language.heads[column]).cx + 12, width)
                << "column " << column << " cuts off its head";
        }
        EXPECT_EQ(window.Close(), 0u);
    }
    SelectObject(screen, was);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
}

namespace {

// A top-level window of the program's other than its own dialog that has a
// child reading text: a dialog the window opened, found by its words.
struct PromptSearch {
    DWORD process;
    HWND mine;
    std::string text;
    HWND found;
};

BOOL CALLBACK PromptChildFound(HWND child, LPARAM context)
{
    auto* s = reinterpret_cast<PromptSearch*>(context);
    if (SetupWindowDriver::TextOf(child) != s->text)
        return TRUE;
    s->found = child;
    return FALSE;
}

BOOL CALLBACK PromptWindowFound(HWND candidate, LPARAM context)
{
    auto* s = reinterpret_cast<PromptSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(candidate, &owner);
    if (owner != s->process || candidate == s->mine || !IsWindowVisible(candidate))
        return TRUE;
    EnumChildWindows(candidate, PromptChildFound, context);
    return s->found == nullptr;
}

HWND DialogSaying(const SetupWindowDriver& window, const std::string& text)
{
    PromptSearch search = {0, window.Dialog(), text, nullptr};
    GetWindowThreadProcessId(window.Dialog(), &search.process);
    EnumWindows(PromptWindowFound, reinterpret_cast<LPARAM>(&search));
    return search.found ? GetAncestor(search.found, GA_ROOT) : nullptr;
}

} // namespace

// The dialogs the German window opens speak German too: the file dialog's
// title and first filter, the folder dialog's prompt; and the volume label
// the code writes as the slider moves.
TEST_F(SetupWindow, InGermanTheChooseDialogsAndTheVolumeSpeakGerman)
{
    WriteWithFolders(Join(sim, DEMO), PANEL);
    ASSERT_TRUE(Open("--language de"));
    // The ANSI code page's spelling (1252): the dialogs are the ...A ones.
    EXPECT_EQ(window.Text(IDC_VOLUME_LABEL), "&Lautst\xE4rke: 100 %");
    for (WPARAM key : DOWN_TO_60)
        window.Key(IDC_VOLUME, key);
    EXPECT_TRUE(window.WaitForText(IDC_VOLUME_LABEL, "&Lautst\xE4rke: 60 %")) << window.Text(IDC_VOLUME_LABEL);

    window.ClickLater(IDC_CHOOSE_SOUND);
    HWND files = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (files = window.FindOwnWindow("Trimmsound ausw\xE4hlen")) != nullptr; },
                        WAIT_LIMIT_MS, WAIT_POLL_MS));
    EXPECT_EQ(SetupWindowDriver::TextOf(GetDlgItem(files, 0x470)), "Sounddateien (*.wav, *.mp3)");
    PostMessageA(files, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(files); }, WAIT_LIMIT_MS, WAIT_POLL_MS));

    window.ClickLater(IDC_CHOOSE_FOLDER);
    HWND folders = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return (folders = DialogSaying(window, "Der Simulatorordner (der mit den Ordnern Aircraft und Gauges):")) != nullptr;
    }, WAIT_LIMIT_MS, WAIT_POLL_MS)) << "no folder dialog with the German prompt";
    PostMessageA(folders, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(folders); }, WAIT_LIMIT_MS, WAIT_POLL_MS));
}

// Under the Sound file line, the sound pane says whether the sound in place
// is the release's own, in status's words for it.
TEST_F(SetupWindow, TheSoundPaneSaysWhetherTheSoundInPlaceIsTheReleasesOwn)
{
    Both(DEMO, PANEL);
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } sounds[] = {{"release", ReadText(FromUnix(TRIM_EXAMPLE_WAV)), "the release's own sound, as the ZIP put it in"},
                  {"another", PlainTone(), "not the release's own sound: one put in place, or yours"}};
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.name);
        ASSERT_FALSE(sound.bytes.empty());
        Both(SOUND, sound.bytes);
        const Console checked = RunConsole(copy, "check-sound");
        const Console status = RunConsole(copy, "status");
        ASSERT_FALSE(checked.out.empty());
        ASSERT_GE(status.out.size(), 3u);
        EXPECT_EQ(status.out[2], SOUND + ": " + sound.said);
        ASSERT_TRUE(Open());
        EXPECT_EQ(window.Text(IDC_SOUND_STATUS), checked.out[0]);
        std::vector<std::string> shown = LevelLines(checked, SOUND, false);
        shown.insert(shown.begin(), status.out[2]);
        EXPECT_EQ(Lines(window.Text(IDC_VERDICT) + "\r\n"), shown);
        EXPECT_EQ(window.Close(), 0u);
    }
}

// Play is off while there is nothing the gauge would play, as Put it in
// place is: for a sound in place the gauge is silent with, and for an
// offered sound that cannot be used; on for one it plays.
TEST_F(SetupWindow, PlayIsOffForASoundTheGaugeWouldNotPlay)
{
    Both(DEMO, PANEL);
    const struct {
        const char* name;
        Bytes inPlace;
        bool plays;
    } inPlace[] = {{"silence", Tone(1, 1, 22050, 16, 8000, true), false},
                   {"24-bit", Tone(1, 1, 44100, 24, 20000), false},
                   {"tone", Tone(1, 1, 22050, 16, 8000), true}};
    for (const auto& c : inPlace) {
        SCOPED_TRACE(c.name);
        Both(SOUND, AsString(c.inPlace));
        ASSERT_TRUE(Open());
        EXPECT_EQ(window.Enabled(IDC_PLAY), c.plays);
        EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND)) << "at 100 % nothing to write";
        EXPECT_EQ(window.Close(), 0u);
    }

    // The tone in place: an unusable sound offered turns Play off, a usable one on again.
    ASSERT_TRUE(Open());
    const std::string bad = Join(root, "bad.wav"), good = Join(root, "good.wav");
    WriteWithFolders(bad, AsString(Bytes{'M', 'Z', 0, 0}));
    WriteWithFolders(good, PlainTone());
    size_t before = window.Log().size();
    window.Drop(bad);
    ASSERT_TRUE(window.WaitForLog(before, ": cannot be used: ")) << window.Text(IDC_LOG);
    EXPECT_FALSE(window.Enabled(IDC_PLAY));
    EXPECT_FALSE(window.Enabled(IDC_PUT_SOUND));
    before = window.Log().size();
    window.Click(IDC_PLAY);
    EXPECT_EQ(LogSince(window, before), std::vector<std::string>()) << "a Play that is off played";
    window.Drop(good);
    ASSERT_TRUE(window.WaitForLog(before, ": offered; ")) << window.Text(IDC_LOG);
    EXPECT_TRUE(window.Enabled(IDC_PLAY));
    EXPECT_TRUE(window.Enabled(IDC_PUT_SOUND));
}
