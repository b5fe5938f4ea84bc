// The built module's routines driven by the panel host: which services each
// one calls, in what order and with what arguments, what it gives back, how
// many argument words it takes, and what a kill and a new install leave.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "testrig/gauge_in_host.h"
#include "testrig/scratch_folder.h"

namespace {

// Drives the built module through a PanelHost and compares what the host logged, such as services,
// sounds, routines and sound file opens, with expected lists. Tests that compare addresses call
// Install() first, because the expected lists are built from what it leaves in the fixture. A test
// that needs only the newest entries notes the length of a log before a call and compares from
// that position on. Other checks read the module's records straight from memory through 32-bit
// addresses, so the tests and the module must share one 32-bit process.
constexpr double INSTALL_TRIM = 1234.5678;  // no zero byte in either half of the double
// Differs from the trim value, so a record that received the wrong variable's value fails the byte
// comparison.
constexpr double INSTALL_TICK = 777.1;

std::string Errors(const PanelHost& host)
{
    return testing::PrintToString(host.errors);
}

// The module installed in the host with the trim sound in place and the
// simulator's window up.
class GaugeInHost : public testing::Test {
protected:
    // The two variables are set before any test installs, because the install already refreshes
    // the trim. If a fatal check fails here, GoogleTest skips the test body but still runs
    // TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(HostCreateMainWindow());
        WriteTrimSound();
        ASSERT_TRUE(host.Load(TrimModulePath())) << host.loadError;
        // Needs the loaded module's handle, so it can only follow Load, and it must precede the
        // install, which opens the sound file.
        ASSERT_TRUE(WatchSoundFileOpens(host.module));
        host.SetVariable(HOST_TRIM_TOKEN, INSTALL_TRIM);
        host.SetVariable(HOST_TICK_TOKEN, INSTALL_TICK);
    }
    // Kill runs code inside the module, so it has to come before Unload. It is skipped when no
    // device is live, which keeps a test that already killed the gauge from killing it twice.
    void TearDown() override
    {
        if (host.liveDevices > 0)
            host.Kill();
        host.Unload();
        HostDestroyMainWindow();
    }
    void Install()
    {
        ASSERT_TRUE(host.Install()) << Errors(host);
        // Done only after the install has succeeded; ExpectedInstall, ExpectedUpdate and
        // ExpectedKill take these addresses as input.
        a = LearnAddresses(host);
    }
    // Takes a length of host.sounds noted earlier and uses it as an index into the printed lines.
    // The clamp turns an index past the end into an empty result instead of an iterator out of
    // range.
    std::vector<std::string> SoundsSince(size_t first) const
    {
        std::vector<std::string> lines = SoundLines(host.sounds);
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(first, lines.size())),
                                        lines.end());
    }

    ScratchFolder folder;
    PanelHost host;
    // Filled by Install() alone. A test that calls host.Install() directly keeps the addresses of
    // the earlier installation.
    GaugeAddresses a;
};

TEST_F(GaugeInHost, InstallRegistersRefreshesAndInstallsInOrder)
{
    host.installArgument = 0xC0DE0025;  // passed through untouched, never dereferenced
    // These two zeros are the starting point: the record word checked again further down can then
    // only have been filled by the install.
    EXPECT_EQ(host.importWordAtLoad, 0u);
    EXPECT_EQ(host.RootElement()[HOST_ELEMENT_RECORD_WORD], 0u);
    Install();

    EXPECT_EQ(ServiceLines(host.services), ExpectedInstall(host, a));
    EXPECT_NE(a.trimVar, a.tickVar);
    EXPECT_TRUE(InModuleImage(host.module, a.trimVar, 32));
    EXPECT_TRUE(InModuleImage(host.module, a.tickVar, 32));
    // 33 words of 4 bytes make 132 bytes: three entries of 11 words each.
    EXPECT_TRUE(InModuleImage(host.module, a.mouseAreas, 33 * 4));
    // Service 25 stored the host's record in element word 15, and service
    // 32 got the address 4 bytes into it.
    EXPECT_EQ(host.RootElement()[HOST_ELEMENT_RECORD_WORD], Address(host.elementRecord));

    ASSERT_EQ(host.routines.size(), 1u);
    EXPECT_EQ(host.routines[0].removedWords, 1);
    EXPECT_TRUE(host.routines[0].ok);

    // The device opens with the simulator's window and the cue is loaded,
    // not played.
    EXPECT_EQ(SoundLines(host.sounds),
              (std::vector<std::string>{"GaugeInstall DirectSoundCreate", "GaugeInstall SetCooperativeLevel",
                                        "GaugeInstall CreateSoundBuffer 1", "GaugeInstall Lock 1",
                                        "GaugeInstall Unlock 1"}));
    // Guards the index below. Entry 1 is the SetCooperativeLevel call, as the list above has just
    // shown.
    ASSERT_GE(host.sounds.size(), 2u);
    EXPECT_EQ(host.sounds[1].args, (std::vector<uint32_t>{Address(HostMainWindow()), DSSCL_NORMAL}));
    ASSERT_EQ(soundFileOpens.size(), 1u);
    EXPECT_EQ(soundFileOpens[0].routine, "GaugeInstall");
    EXPECT_EQ(soundFileOpens[0].name, TRIM_SOUND_PATH);
    EXPECT_EQ(host.liveDevices, 1);
    EXPECT_EQ(host.liveBuffers, 1);
    EXPECT_TRUE(host.notes.empty()) << testing::PrintToString(host.notes);
}

// Builds a whole 32-byte record: the token in bytes 0 to 3, the value in bytes 12 to 19, zero
// elsewhere. Comparing all 32 bytes also catches a stray write into the gap or the tail.
Bytes VariableBytes(uint32_t token, double value)
{
    Bytes b(32, 0);
    memcpy(b.data(), &token, sizeof token);
    memcpy(b.data() + 12, &value, sizeof value);
    return b;
}

// Returns a copy, so a later refresh of the record does not change bytes already taken.
Bytes RecordBytes(uint32_t address)
{
    const auto* p = reinterpret_cast<const uint8_t*>(address);
    return Bytes(p, p + 32);
}

TEST_F(GaugeInHost, MouseAreasAndVariableRecordsHoldTheirWords)
{
    Install();
    std::vector<uint32_t> areas(33, 0);
    // Word 5 of each entry is all ones, which gives words 5, 16 and 27. The first words of the
    // entries are 1, 3 and 0 at positions 0, 11 and 22.
    for (unsigned entry = 0; entry < 3; ++entry)
        areas[entry * 11 + 5] = 0xFFFFFFFF;
    areas[0] = 1;
    areas[11] = 3;
    EXPECT_EQ(Words(a.mouseAreas, 33), areas);

    // 32 bytes each, apart, with the value at byte 12: install refreshed
    // the trim only.
    EXPECT_GE(a.trimVar > a.tickVar ? a.trimVar - a.tickVar : a.tickVar - a.trimVar, 32u);
    EXPECT_EQ(RecordBytes(a.trimVar), VariableBytes(HOST_TRIM_TOKEN, INSTALL_TRIM));
    // The token is already in place but the value is still zero; the first update, below, brings
    // in the tick.
    EXPECT_EQ(RecordBytes(a.tickVar), VariableBytes(HOST_TICK_TOKEN, 0.0));
    ASSERT_TRUE(host.Update()) << Errors(host);
    EXPECT_EQ(RecordBytes(a.trimVar), VariableBytes(HOST_TRIM_TOKEN, INSTALL_TRIM));
    EXPECT_EQ(RecordBytes(a.tickVar), VariableBytes(HOST_TICK_TOKEN, INSTALL_TICK));
}

TEST_F(GaugeInHost, WatcherReadsTheValuesTheHostWroteAtByte12)
{
    // Read at any other byte, the values are not the trims the host gave:
    // the watcher would see movement where there is none, or none at all.
    Install();
    // The watcher measures from the trim it saw at install, not from the previous value. The third
    // step is 799.8 away from the second yet only 399.9 from the install trim, so it must stay
    // silent. Only the last value, 400 away, reaches the threshold.
    const double trims[] = {INSTALL_TRIM, INSTALL_TRIM + 399.9, INSTALL_TRIM - 399.9, INSTALL_TRIM + 400};
    for (double trim : trims) {
        host.SetVariable(HOST_TRIM_TOKEN, trim);
        ASSERT_TRUE(host.Update()) << Errors(host);
    }
    std::vector<std::string> plays;
    for (const std::string& line : SoundLines(host.sounds))
        if (line.find(" Play ") != std::string::npos)
            plays.push_back(line);
    // Buffer 1 was created by the install and never played; the single firing plays buffer 2. That
    // matches the two file opens below, one at install and one at the firing.
    EXPECT_EQ(plays, std::vector<std::string>{"GaugeUpdate Play 2"});
    EXPECT_EQ(soundFileOpens.size(), 2u);
}

// A routine called on the installed module, and all it may ask of the host.
struct RoutineCase {
    const char* name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing. Only rows with a resultService pass the result pointer on.
    bool (*call)(PanelHost& host, uint32_t* result);
    unsigned resultService;  // whose result the routine returns; 0 for none
    // A function rather than a list, because the addresses and the service results are known only
    // once the test is running.
    std::vector<std::string> (*services)(const PanelHost& host, const GaugeAddresses& a);
    std::vector<std::string> sounds;
};

// GoogleTest finds this by argument-dependent lookup and prints the routine's name for a failing
// case, so it must stay in the same namespace as RoutineCase.
void PrintTo(const RoutineCase& c, std::ostream* os)
{
    *os << c.name;
}

const RoutineCase routineCases[] = {
    {"ModuleInit", [](PanelHost& h, uint32_t*) { return h.ModuleInit(); }, 0,
     [](const PanelHost&, const GaugeAddresses&) { return std::vector<std::string>{}; }, {}},
    {"ModuleDeinit", [](PanelHost& h, uint32_t*) { return h.ModuleDeinit(); }, 0,
     [](const PanelHost&, const GaugeAddresses&) { return std::vector<std::string>{}; }, {}},
    {"GaugeQuery", [](PanelHost& h, uint32_t* r) { return h.Query(r); }, HOST_ELEMENT_QUERY,
     [](const PanelHost& h, const GaugeAddresses& a) {
         // Reads the service result when it is called, so the expected line follows whichever
         // value the test has just put in the table.
         return std::vector<std::string>{
             ServiceLine("GaugeQuery", HOST_ELEMENT_QUERY, {a.root}, h.serviceResults[HOST_ELEMENT_QUERY])};
     },
     {}},
    {"GaugeInitialize", [](PanelHost& h, uint32_t*) { return h.Initialize(); }, 0,
     [](const PanelHost&, const GaugeAddresses&) { return std::vector<std::string>{}; }, {}},
    {"GaugeUpdate", [](PanelHost& h, uint32_t*) { return h.Update(); }, 0,
     [](const PanelHost&, const GaugeAddresses& a) { return ExpectedUpdate(a, -1); }, {}},
    {"GaugeGenerate", [](PanelHost& h, uint32_t* r) { return h.Generate(r); }, HOST_ELEMENT_GENERATE,
     [](const PanelHost& h, const GaugeAddresses& a) {
         return std::vector<std::string>{
             ServiceLine("GaugeGenerate", HOST_ELEMENT_GENERATE, {a.root, h.generateArgument},
                         h.serviceResults[HOST_ELEMENT_GENERATE])};
     },
     {}},
    {"GaugeDraw", [](PanelHost& h, uint32_t* r) { return h.Draw(r); }, HOST_ELEMENT_DRAW,
     [](const PanelHost& h, const GaugeAddresses& a) {
         return std::vector<std::string>{
             ServiceLine("GaugeDraw", HOST_ELEMENT_DRAW, {a.root}, h.serviceResults[HOST_ELEMENT_DRAW])};
     },
     {}},
    {"GaugeKill", [](PanelHost& h, uint32_t*) { return h.Kill(); }, 0,
     [](const PanelHost&, const GaugeAddresses& a) { return ExpectedKill(a); },
     {"GaugeKill ReleaseBuffer 1", "GaugeKill ReleaseDevice"}},
};

class GaugeRoutine : public GaugeInHost, public testing::WithParamInterface<RoutineCase> {};

TEST_P(GaugeRoutine, CallsExactlyItsServicesAndTakesItsArguments)
{
    const RoutineCase& c = GetParam();
    host.generateArgument = 0xC0DE0028;
    Install();
    // Results the module must not alter: the host's own, none, and all bits.
    std::vector<uint32_t> results = {0};
    // Rows without a result service keep the single 0 and run once. The others call the routine
    // three times on the same installation.
    if (c.resultService)
        results = {host.serviceResults[c.resultService], 0, 0xFFFFFFFF};
    for (uint32_t value : results) {
        SCOPED_TRACE(Hex(value));
        if (c.resultService)
            host.serviceResults[c.resultService] = value;
        const size_t firstService = host.services.size();
        const size_t firstSound = host.sounds.size();
        // A filler unlike the 0 and 0xFFFFFFFF tried here, so a result that was never written
        // shows up in the comparison below.
        uint32_t result = 0xDEADBEEF;
        ASSERT_TRUE(c.call(host, &result)) << Errors(host);
        const RoutineCall& call = host.routines.back();
        EXPECT_EQ(call.name, c.name);
        EXPECT_EQ(call.removedWords, ArgumentWords(c.name));
        EXPECT_EQ(ServiceLines(host.services, firstService), c.services(host, a));
        EXPECT_EQ(SoundsSince(firstSound), c.sounds);
        if (c.resultService) {
            EXPECT_EQ(result, value);
        }
    }
}

// The routine names serve as test names; GoogleTest requires them to be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(Installed, GaugeRoutine, testing::ValuesIn(routineCases),
                         [](const testing::TestParamInfo<RoutineCase>& info) { return std::string(info.param.name); });

// Every record word the host can reach, by record.
std::map<std::string, std::vector<uint32_t>> RecordWords(const PanelHost& host, const GaugeAddresses& a)
{
    // Words are copied out, so two results can be compared as before and after, and the key tells
    // which record changed. The one-word cell is reached through word 2 of the gauge header.
    return {
        {"Linkage", Words(Address(host.linkage), 8)},
        {"ImportTable", Words(Address(host.importTable), 4)},
        {"GaugeHeader", Words(a.header, 22)},
        {"rootElementCell", Words(host.gauge[2], 1)},
        {"ImageElement", Words(a.root, 20)},
        {"MouseAreaList", Words(a.mouseAreas, 33)},
        {"trimVar", Words(a.trimVar, 8)},
        {"tickVar", Words(a.tickVar, 8)},
    };
}

// Gives the index of the first unequal byte, for example 1 for {1, 2, 3} and {1, 9, 3}. When one
// input is a prefix of the other it gives the shorter length.
size_t FirstDifference(const Bytes& x, const Bytes& y)
{
    size_t i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    return i;
}

TEST_F(GaugeInHost, InitializeAndModuleInitTouchNothing)
{
    // A module in the middle of its life: installed, updated, a sound fired.
    Install();
    host.SetVariable(HOST_TRIM_TOKEN, INSTALL_TRIM + 500);
    ASSERT_TRUE(host.Update()) << Errors(host);
    // Buffer 1 from the install plus one from the firing at 500 above the install trim. Without
    // this the checks below could pass on a module that had not fired yet.
    ASSERT_EQ(host.buffersCreated, 2);

    for (auto call : {&PanelHost::Initialize, &PanelHost::ModuleInit, &PanelHost::ModuleDeinit}) {
        // Taken anew for each routine, so a change is blamed on the routine that made it.
        const auto records = RecordWords(host, a);
        const Bytes data = WritableData(host.module);
        const size_t services = host.services.size();
        const size_t sounds = host.sounds.size();
        ASSERT_TRUE((host.*call)()) << Errors(host);
        const std::string& name = host.routines.back().name;
        EXPECT_EQ(RecordWords(host, a), records) << name;
        const Bytes after = WritableData(host.module);
        // Compared as a plain bool, so a failure prints one offset instead of both complete dumps.
        EXPECT_TRUE(after == data) << name << " changed writable byte " << FirstDifference(data, after) << " of "
                                   << data.size();
        EXPECT_EQ(host.services.size(), services) << name;
        EXPECT_EQ(host.sounds.size(), sounds) << name;
        EXPECT_EQ(host.routines.back().removedWords, 0) << name;
    }
}

TEST_F(GaugeInHost, KillReleasesTheCueAndASecondInstallOpensTheDeviceAgain)
{
    Install();
    ASSERT_TRUE(host.Kill()) << Errors(host);
    EXPECT_EQ(host.liveBuffers, 0);
    EXPECT_EQ(host.liveDevices, 0);

    const size_t firstService = host.services.size();
    const size_t firstSound = host.sounds.size();
    ASSERT_TRUE(host.Install()) << Errors(host);
    // The addresses still come from the first installation, so this also demands that the second
    // one uses the same records. Buffer numbers do not restart after a kill, hence 2 below.
    EXPECT_EQ(ServiceLines(host.services, firstService), ExpectedInstall(host, a));
    EXPECT_EQ(SoundsSince(firstSound),
              (std::vector<std::string>{"GaugeInstall DirectSoundCreate", "GaugeInstall SetCooperativeLevel",
                                        "GaugeInstall CreateSoundBuffer 2", "GaugeInstall Lock 2",
                                        "GaugeInstall Unlock 2"}));
    EXPECT_EQ(host.liveBuffers, 1);
    EXPECT_EQ(host.liveDevices, 1);
    EXPECT_EQ(host.RootElement()[HOST_ELEMENT_RECORD_WORD], Address(host.elementRecord));
}

TEST_F(GaugeInHost, WatcherStateCarriesOverAKillAndANewInstall)
{
    RunOptions fast;
    // Run covers a whole life, from install to kill. The second row moves the trim by 400, so the
    // firing is logged under row index 1.
    ASSERT_TRUE(host.Run({{99, 0}, {100, 400}}, fast)) << Errors(host);
    EXPECT_EQ(host.firings, std::vector<size_t>{1});

    // Still in the hold-off of tick 100: the 400 from the new installation's
    // trim is absorbed, the re-arm comes at 112 and the next firing needs
    // 400 from 5400.
    soundFileOpens.clear();
    const size_t firstSound = host.sounds.size();
    // Had the state been reset, 5400 would be 400 away from 5000 and row 1 would fire. Instead
    // 5799 is 399 away from 5400 and stays silent, and 5800 fires as row 4.
    ASSERT_TRUE(host.Run({{104, 5000}, {105, 5400}, {112, 5400}, {113, 5799}, {114, 5800}}, fast)) << Errors(host);
    EXPECT_EQ(host.firings, std::vector<size_t>{4});
    ASSERT_GT(host.sounds.size(), firstSound);
    EXPECT_EQ(SoundLine(host.sounds[firstSound]), "GaugeInstall DirectSoundCreate");
    std::vector<std::string> opens;
    for (const SoundFileOpen& o : soundFileOpens)
        opens.push_back(Where(o.routine, o.update));
    EXPECT_EQ(opens, (std::vector<std::string>{"GaugeInstall", "GaugeUpdate[4]"}));
    EXPECT_EQ(host.liveDevices, 0);
    EXPECT_EQ(host.liveBuffers, 0);
}

}  // namespace
