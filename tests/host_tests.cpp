// The panel host without its main window: loading fake modules and the
// real one damaged, each way a module misbehaves, the refusals, and the
// timeline files. Nothing here makes an FS98MAIN window, so these run side
// by side (the ones that do are in host_window_tests.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "host/panel_host.h"
#include "host_support.h"

namespace {

// Loads small fake modules and damaged copies of the real one into a PanelHost, and checks what it
// finds and how it words each problem. A file refused at load leaves one line in loadError and no
// module, while a routine that breaks a rule adds a line to errors and leaves the module loaded
// and callable. Refusals, misbehaviours and timeline texts are tables of cases, so a new one is
// usually just another row. The timeline tests need no module at all: they pass text or a file
// name to the reader directly.
TEST(PanelHostLoad, FindsTheRecordsAndStoresTheServiceTableBeforeAnyCall)
{
    PanelHost host;
    ASSERT_TRUE(host.Load(Fake("fake_well"))) << host.loadError;
    // The word as it was before the host wrote to it; the next check shows that Load itself then
    // stored the service table's address there.
    EXPECT_EQ(host.importWordAtLoad, 0u);
    EXPECT_EQ(host.importTable[1], Address(PanelHost::ServiceTable()));
    EXPECT_EQ(host.importTable[0], 0x0Fu);
    EXPECT_EQ(host.linkage[0], 0x13u);
    ASSERT_EQ(host.gauges.size(), 1u);
    // Word 6 of Linkage leads to the gauge header. The refusal for a bad gauge pointer below names
    // this same word.
    EXPECT_EQ(Address(host.gauge), host.linkage[6]);
    EXPECT_EQ(host.gauge[0], 610u);
    // Fatal, because the following lines read through this pointer.
    ASSERT_NE(host.RootElement(), nullptr);
    // Word 8 of the element points back to the header, so the two records refer to each other.
    EXPECT_EQ(host.RootElement()[8], Address(host.gauge));
    EXPECT_EQ(host.RootElement()[1], 2u);
    EXPECT_TRUE(host.soundWatched);
    // Loading runs none of the module's routines, not even ModuleInit.
    EXPECT_TRUE(host.routines.empty());
    EXPECT_EQ(PanelHostActive(), &host);
    host.Unload();
    EXPECT_EQ(PanelHostActive(), nullptr);
}

// Each fake breaks one rule; the host reports it, stops the run at that
// routine and can still call the module afterwards.
struct Misbehaviour {
    const char* module;
    const char* routine;
    // Looked up as a part of the message, which lets the row for the fault stop before the offset,
    // a number that changes with each build of the fake.
    const char* error;
};

void PrintTo(const Misbehaviour& m, std::ostream* os)
{
    *os << m.module;
}

class PanelHostMisbehaviour : public testing::TestWithParam<Misbehaviour> {};

TEST_P(PanelHostMisbehaviour, IsReportedAndEndsTheRun)
{
    const Misbehaviour& m = GetParam();
    PanelHost host;
    ASSERT_TRUE(host.Load(Fake(m.module))) << host.loadError;
    EXPECT_FALSE(host.Run(fourRows, Fast()));
    // Exactly one error, although four rows were given: the run does not go on to the next routine
    // once one has broken a rule.
    ASSERT_EQ(host.errors.size(), 1u) << testing::PrintToString(host.errors);
    EXPECT_NE(host.errors[0].find(m.error), std::string::npos) << host.errors[0];
    ASSERT_FALSE(host.routines.empty());
    // The offending routine is the last one logged, so Run does not call GaugeKill by itself after
    // a failure. The test does that below, and the error count must stay at 1.
    EXPECT_EQ(host.routines.back().name, m.routine);
    EXPECT_FALSE(host.routines.back().ok);

    EXPECT_TRUE(host.Kill());
    EXPECT_TRUE(host.routines.back().ok);
    EXPECT_EQ(host.errors.size(), 1u);
}

// GaugeInstall takes one argument word and GaugeUpdate none, and the routine itself must remove
// them from the stack. EBX is a register that x86 Windows code has to restore before it returns.
INSTANTIATE_TEST_SUITE_P(
    Modules, PanelHostMisbehaviour,
    testing::Values(
        Misbehaviour{"fake_install_keeps_argument", "GaugeInstall",
                     "GaugeInstall removed 0 argument words from the stack instead of 1"},
        Misbehaviour{"fake_update_takes_word", "GaugeUpdate",
                     "GaugeUpdate removed 1 argument words from the stack instead of 0"},
        Misbehaviour{"fake_draw_changes_ebx", "GaugeDraw", "GaugeDraw did not preserve EBX"},
        Misbehaviour{"fake_update_unoffered", "GaugeUpdate",
                     "GaugeUpdate called service 26, which this host does not offer"},
        Misbehaviour{"fake_draw_faults", "GaugeDraw",
                     "GaugeDraw faulted: exception 0xC0000005 at fake_draw_faults.gau+0x"},
        Misbehaviour{"fake_bad_element", "GaugeInstall",
                     "GaugeInstall gave service 25 a root element at 0x00000010 that is not writable memory"}));

// A handler that worked only once would let the second fault end the test program. Query
// afterwards shows that other routines still run.
TEST(PanelHostFault, IsCaughtAgainAfterTheFirst)
{
    PanelHost host;
    ASSERT_TRUE(host.Load(Fake("fake_draw_faults"))) << host.loadError;
    EXPECT_FALSE(host.Draw());
    EXPECT_FALSE(host.Draw());
    EXPECT_EQ(host.errors.size(), 2u);
    EXPECT_TRUE(host.Query());
}

struct Refusal {
    const char* file;
    const char* error;
};

void PrintTo(const Refusal& r, std::ostream* os)
{
    *os << r.file;
}

class PanelHostRefusal : public testing::TestWithParam<Refusal> {};

// Every message must name the file, fit on one line and leave no module or active host behind. The
// same host object then loads a good module, so nothing from the failed attempt may linger.
TEST_P(PanelHostRefusal, GivesOneClearLineAndLeavesTheHostUsable)
{
    const Refusal& r = GetParam();
    PanelHost host;
    // Joined by hand because the table already holds the extension, which Fake() would add a
    // second time.
    EXPECT_FALSE(host.Load(FAKE_GAUGE_DIR "/" + std::string(r.file)));
    EXPECT_NE(host.loadError.find(r.error), std::string::npos) << host.loadError;
    EXPECT_NE(host.loadError.find(r.file), std::string::npos) << host.loadError;
    EXPECT_EQ(host.loadError.find('\n'), std::string::npos);
    EXPECT_EQ(host.module, nullptr);
    EXPECT_EQ(PanelHostActive(), nullptr);
    // With no module loaded, Install has to return false rather than call through an empty
    // pointer.
    EXPECT_FALSE(host.Install());

    EXPECT_TRUE(host.Load(Fake("fake_well"))) << host.loadError;
}

// Error 193 is the Windows code ERROR_BAD_EXE_FORMAT. That row leaves the parenthesis open, so
// whatever follows the number does not matter.
INSTANTIATE_TEST_SUITE_P(
    Files, PanelHostRefusal,
    testing::Values(Refusal{"missing.gau", "missing.gau: no such file"},
                    Refusal{"not_a_gauge.gau", "not a gauge module: it does not load as a library (error 193"},
                    Refusal{"fake_no_exports.gau", "not a gauge module: it has no export named \"ImportTable\""},
                    Refusal{"fake_no_linkage.gau", "not a gauge module: it has no export named \"Linkage\""},
                    Refusal{"fake_bad_gauge_pointer.gau",
                            "not a gauge module: Linkage word 6 (0x00001000) does not lead to a gauge header"}));

// The built module damaged in its export directory: the host names the
// damage instead of letting a lookup read outside the module. A damaged
// directory name alone leaves the records found, as the simulator's loader
// finds them, and the module loads.
TEST(PanelHostRefusalOfDamage, NamesTheDamagedTableAndLeavesTheHostUsable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"export_directory_far_outside", "the export directory lies outside the module"},
        {"export_directory_at_the_end", "the export directory lies outside the module"},
        {"names_table_outside", "the table of export names lies outside the module"},
    };
    for (const auto& [name, damage] : cases) {
        SCOPED_TRACE(name);
        PanelHost host;
        const std::string file = std::string(DAMAGED_MODULE_DIR "/") + name + ".gau";
        EXPECT_FALSE(host.Load(file));
        // The wording is checked up to the closing parenthesis, so one kind of damage cannot pass
        // for another.
        EXPECT_NE(host.loadError.find(std::string("not a gauge module: it is damaged (") + damage + ")"),
                  std::string::npos)
            << host.loadError;
        EXPECT_EQ(host.module, nullptr);
        EXPECT_EQ(PanelHostActive(), nullptr);
        EXPECT_TRUE(host.Load(Fake("fake_well"))) << host.loadError;
    }
    PanelHost host;
    EXPECT_TRUE(host.Load(DAMAGED_MODULE_DIR "/export_name_outside.gau")) << host.loadError;
    EXPECT_NE(host.gauge, nullptr);
}

struct TimelineCase {
    const char* name;
    const char* text;
    std::vector<TimelineRow> rows;  // empty: an error is expected
    // Compared as a whole, unlike the messages above, so the line number and the quoted text must
    // both be exact.
    const char* error;
};

void PrintTo(const TimelineCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimelineParse : public testing::TestWithParam<TimelineCase> {};

TEST_P(TimelineParse, ReadsRowsOrNamesTheLine)
{
    const TimelineCase& c = GetParam();
    std::vector<TimelineRow> rows;
    std::string error;
    // The name "t.csv" only labels the messages; the text comes from the case and no file is
    // opened.
    bool ok = ParseTimeline(c.text, "t.csv", rows, error);
    if (c.rows.empty()) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
        return;
    }
    ASSERT_TRUE(ok) << error;
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].tick, c.rows[i].tick) << i;
        EXPECT_EQ(rows[i].trim, c.rows[i].trim) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TimelineParse,
    testing::Values(
        TimelineCase{"Header", "tick,trim\n0,0\n1,450\n", {{0, 0}, {1, 450}}, ""},
        TimelineCase{"CommentsBlanksSpacesCrlf", "# pilot\r\n\r\n 0 , -16383 \r\n2,1.5e3\r\n", {{0, -16383}, {2, 1500}},
                     ""},
        TimelineCase{"TickFallsBack", "5,0\n3,400\n", {{5, 0}, {3, 400}}, ""},
        TimelineCase{"WrongSeparator", "0,0\n1;450\n", {}, "t.csv:2: expected \"tick,trim\" with two numbers, found \"1;450\""},
        TimelineCase{"ThreeFields", "0,0\n\n1,2,3\n", {}, "t.csv:3: expected \"tick,trim\" with two numbers, found \"1,2,3\""},
        TimelineCase{"NotANumber", "0,abc\n", {}, "t.csv:1: expected \"tick,trim\" with two numbers, found \"0,abc\""},
        TimelineCase{"NumberWithJunk", "0,12x\n", {}, "t.csv:1: expected \"tick,trim\" with two numbers, found \"0,12x\""},
        TimelineCase{"MissingTrim", "7,\n", {}, "t.csv:1: expected \"tick,trim\" with two numbers, found \"7,\""},
        TimelineCase{"Infinite", "0,inf\n", {}, "t.csv:1: expected \"tick,trim\" with two numbers, found \"0,inf\""},
        TimelineCase{"HeaderNotFirst", "0,0\ntick,trim\n", {}, "t.csv:2: expected \"tick,trim\" with two numbers, found \"tick,trim\""},
        TimelineCase{"Empty", "tick,trim\n# nothing\n", {}, "t.csv: the timeline has no rows"}));

// The message has no line number, since nothing was read; this tells it apart from a bad row.
TEST(TimelineRead, NamesAFileItCannotRead)
{
    std::vector<TimelineRow> rows;
    std::string error;
    EXPECT_FALSE(ReadTimeline("no_such_timeline.csv", rows, error));
    EXPECT_EQ(error, "no_such_timeline.csv: cannot read the timeline file");
}

}  // namespace
