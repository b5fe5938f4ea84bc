// Live changes of the sound file: live_writer.exe replaces the module's
// sound file in a loop, in every way a panel builder's tools do, going
// round three different sounds, while the real module in the panel host
// fires thousands of times. Each firing's buffer request and what the
// module left in the buffer must be what the wave model gives for the file
// that stood there before the firing, one written during it, a file cut
// short (a prefix of either), a mix of them as the reader's buffer fills
// met them (see MixedFrom), or no buffer at all; nothing may crash, hang
// or stay open; no writer call may fail, nor be refused while no load is
// running (the module holds the file only within a load: there a delete or
// a rename over it is refused, as mmio opens it without delete sharing, and
// the writer tries again); and once the writer has stopped, the next firing
// must play exactly the file it left. How long the writer was blocked is
// reported, never judged.
//   TRIM_LIVE_FIRINGS (default 40000) sets the run's length, TRIM_LIVE_SEED
//   (default 1) the writer's choice of ways and pauses, TRIM_LIVE_PAUSE
//   (default 3) its longest pause in ms between replacements, TRIM_LIVE_GAP
//   (default 0) a pause in ms after each firing: with none, loads follow one
//   another so closely that a refused rename may meet the next load on its
//   retry; tools/live_change.sh runs a long one.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "live_writer.h"
#include "testrig/child_process.h"
#include "testrig/gauge_driver.h"
#include "testrig/run_setting.h"
#include "testrig/wave_model.h"

#include <dsound.h>

namespace {

constexpr uintptr_t HANDLE_NOISE = 8;  // as in the soak
constexpr DWORD HANG_MS = 60000;       // no firing for this long is a hang

// 8-bit mono at 11025 Hz, one second, behind a LIST chunk: longer than the
// buffer, which takes its first 0.7 s (7717 bytes, an odd size).
Bytes LongEightBitSound()
{
    Bytes info;
    PutId(info, "INFO");
    info = Concat({info, Chunk("INAM", Bytes{'t', 'r', 'i', 'm', 0})});
    Bytes samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = uint8_t(0x80 + ((i / 25) % 2 ? 40 : -40) + i % 7);
    return Riff({PcmFormat(1, 11025, 8), Chunk("LIST", info), Chunk("data", samples)});
}

// 16-bit stereo at 22050 Hz, 0.3 s, behind an odd-sized chunk and its pad
// byte: shorter than the buffer (61740 bytes), whose rest is silence.
Bytes ShortStereoSound()
{
    return Riff({PcmFormat(2, 22050, 16), Chunk("JUNK", Pattern(33, 9)), Chunk("data", Pattern(26460, 3))});
}

bool SameBuffer(const ModelCue& m, const SoundWatchRequest& r)
{
    return m.buffer && m.bufferBytes == r.bytes && m.format == r.format && m.contents == r.contents;
}

bool SameModel(const ModelCue& a, const ModelCue& b)
{
    return a.buffer == b.buffer && a.bufferBytes == b.bufferBytes && a.format == b.format && a.contents == b.contents;
}

// What the model gives for one sound, whole and cut short at every length,
// for each lock length the run meets. Buffers only: every file cut short
// within its header gives none, so no buffer is always one of the outcomes.
class SoundModels {
public:
    explicit SoundModels(Bytes file) : file_(std::move(file)) {}

    const Bytes& File() const { return file_; }

    // Where the reader finds the format and the data in the whole file.
    const ModelWave& Wave()
    {
        if (!wave_.known) {
            wave_.wave = ModelOpenAndSeek(file_);
            wave_.known = true;
        }
        return wave_.wave;
    }

    const ModelCue& Whole(uint32_t lockLength)
    {
        auto found = whole_.find(lockLength);
        if (found == whole_.end())
            found = whole_.emplace(lockLength, ModelSoundCueLoad(file_, lockLength)).first;
        return found->second;
    }

    // The distinct buffers of all the file's proper prefixes other than the
    // whole file's own.
    const std::vector<ModelCue>& CutShort(uint32_t lockLength)
    {
        auto found = cut_.find(lockLength);
        if (found != cut_.end())
            return found->second;
        std::vector<ModelCue>& distinct = cut_[lockLength];
        const ModelCue& whole = Whole(lockLength);
        Bytes prefix;
        prefix.reserve(file_.size());
        for (size_t n = 0; n < file_.size(); prefix.push_back(file_[n++])) {
            ModelCue m = ModelSoundCueLoad(prefix, lockLength);
            if (!m.buffer || SameModel(m, whole))
                continue;
            if (std::none_of(distinct.begin(), distinct.end(), [&](const ModelCue& d) { return SameModel(d, m); }))
                distinct.push_back(std::move(m));
        }
        return distinct;
    }

private:
    Bytes file_;
    struct {
        bool known = false;
        ModelWave wave;
    } wave_;
    std::map<uint32_t, ModelCue> whole_;
    std::map<uint32_t, std::vector<ModelCue>> cut_;
};

// The module opens the file sharing writing, as mmio does, so an editor
// may rewrite it in place during a load. The reader sees it through the
// file layer's 8 KB buffer, and each fill of that buffer is one read of the
// file as it then stood: the first holds the RIFF header; the format search
// seeks back to the first sub-chunk and fills it afresh, and so does the
// data search, whose fill then runs on through the data one buffer at a
// time. A fill also comes short where the file then ended, and the next
// one goes on from there: at the end of a whole replacement, or at a
// multiple of the slow writer's piece while one is being written (the
// system's cache pages, of 4 KB, are multiples of it). Windows' mmio, as
// documented, opens in compatibility mode too, which lets writers in.
constexpr uint64_t IO_BUFFER = 8192;
constexpr uint64_t FIRST_SUBCHUNK = 12;

// The first offset past at where the reader's view may pass to a later
// replacement.
uint64_t NextSwitch(std::vector<SoundModels>& sounds, uint64_t at)
{
    uint64_t next = (at / LIVE_SLOW_PIECE + 1) * LIVE_SLOW_PIECE;
    if (at >= FIRST_SUBCHUNK)
        next = std::min(next, FIRST_SUBCHUNK + ((at - FIRST_SUBCHUNK) / IO_BUFFER + 1) * IO_BUFFER);
    for (SoundModels& s : sounds)
        if (s.File().size() > at)
            next = std::min<uint64_t>(next, s.File().size());
    return next;
}

// A buffer made of several replacements, as the reader's fills met them:
// the request (format and size) is that of one replacement; the data chunk
// is found in it or in a later one, and each piece of the data between two
// places where the view may switch (NextSwitch) is that of the same or a
// later replacement at the same file offsets; past the data the buffer is
// silence. Tells which replacements gave what, or is empty when no such mix
// gives the buffer. (A fill that finds nothing fails the read, and a failed
// read leaves silence: a file cut short gives that.)
std::string MixedFrom(std::vector<SoundModels>& sounds, const SoundWatchRequest& r, LONG from, LONG to)
{
    auto sound = [&](LONG k) -> SoundModels& { return sounds[size_t(k) % sounds.size()]; };
    const uint32_t lockLength = uint32_t(r.contents.size());
    for (LONG kf = from; kf <= to; ++kf) {
        const ModelCue& f = sound(kf).Whole(lockLength);
        if (!f.buffer || f.bufferBytes != r.bytes || f.format != r.format)
            continue;
        const uint8_t silence = f.format[14] == 8 ? 0x80 : 0x00;
        for (LONG kd = kf; kd <= to; ++kd) {
            const ModelWave& w = sound(kd).Wave();
            if (w.openResult != MODEL_OK || w.seekResult != MODEL_OK)
                continue;
            const uint32_t n = std::min(lockLength, w.dataSize);
            if (std::any_of(r.contents.begin() + n, r.contents.end(), [&](uint8_t b) { return b != silence; }))
                continue;
            std::string how = "format of replacement " + std::to_string(kf) + ", data chunk of " +
                              std::to_string(kd) + " at offset " + std::to_string(w.dataOffset) + ", offsets";
            LONG k = kd, shown = -1;
            bool fits = true;
            for (uint32_t i = 0; fits && i < n;) {
                const uint64_t at = w.dataOffset + i;
                const uint32_t end = uint32_t(std::min<uint64_t>(n, NextSwitch(sounds, at) - w.dataOffset));
                // The earliest replacement that fits leaves the most room
                // for the pieces after it.
                for (; k <= to; ++k) {
                    const Bytes& b = sound(k).File();
                    if (b.size() >= at + (end - i) &&
                        std::equal(r.contents.begin() + i, r.contents.begin() + end, b.begin() + at))
                        break;
                }
                fits = k <= to;
                if (fits && k != shown) {
                    how += (shown < 0 ? " " : ", ") + std::to_string(at) + "- of " + std::to_string(k);
                    shown = k;
                }
                i = end;
            }
            if (fits)
                return how;
        }
    }
    return std::string();
}

enum class Kind { Old, New, CutShort, Mixed, None, Wrong };

// live_writer.exe as a child process, with the shared replacement counters
// and the event that stops it.
class LiveWriter {
public:
    bool Start(const std::string& target, const std::string& report, const std::vector<std::string>& sources,
               size_t seed, size_t pauseMs)
    {
        const std::string tag = std::to_string(GetCurrentProcessId());
        const std::string stateName = "trim_live_state_" + tag, stopName = "trim_live_stop_" + tag;
        mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LiveWriterState),
                                      stateName.c_str());
        state = mapping_ ? static_cast<LiveWriterState*>(
                               MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(LiveWriterState)))
                         : nullptr;
        stop_ = CreateEventA(nullptr, TRUE, FALSE, stopName.c_str());
        if (!state || !stop_)
            return false;
        *state = {};
        const std::string exe = FromUnix(LIVE_WRITER_EXE);
        std::string arguments = "--pause " + std::to_string(pauseMs) + " --seed " + std::to_string(seed) +
                                " --parent " + tag + " \"" + target + "\" \"" + report + "\" " + stateName + " " +
                                stopName;
        for (const std::string& s : sources)
            arguments += " \"" + s + "\"";
        if (!StartChild(exe, arguments, &process_))
            return false;
        // Until its loop runs, or it has ended.
        for (int i = 0; i < 2000 && !state->running; ++i)
            if (WaitForSingleObject(process_.hProcess, 5) == WAIT_OBJECT_0)
                return false;
        return state->running != 0;
    }

    // Stops it after its current replacement; its exit code, or -1 if it
    // did not end.
    int64_t Stop()
    {
        if (!process_.hProcess)
            return -1;
        SetEvent(stop_);
        int64_t code = -1;
        if (WaitForSingleObject(process_.hProcess, 30000) == WAIT_OBJECT_0) {
            DWORD exit = 0;
            GetExitCodeProcess(process_.hProcess, &exit);
            code = exit;
        } else {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 5000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        process_ = {};
        return code;
    }

    ~LiveWriter()
    {
        Stop();
        if (state)
            UnmapViewOfFile(state);
        for (HANDLE h : {mapping_, stop_})
            if (h)
                CloseHandle(h);
    }

    LiveWriterState* state = nullptr;

private:
    PROCESS_INFORMATION process_ = {};
    HANDLE mapping_ = nullptr, stop_ = nullptr;
};

// The writer's report: its figures per way and its failed calls.
struct WayReport {
    unsigned done = 0, failed = 0, refused = 0, refusedOutsideLoad = 0;
    double longestBlockMs = 0, longestCallMs = 0, longestOpMs = 0, meanOpMs = 0;
    long longestBlockLoads = 0;
};

struct WriterReport {
    bool read = false;
    WayReport ways[LIVE_WAYS];
    std::vector<std::string> failures;
    long replacements = -1;
};

WriterReport ReadWriterReport(const std::string& path)
{
    WriterReport report;
    FILE* f = fopen(path.c_str(), "r");
    if (!f)
        return report;
    char line[256];
    while (fgets(line, sizeof line, f)) {
        char name[64];
        WayReport w;
        if (sscanf(line,
                   "way %63s done %u failed %u refused %u refused-outside-load %u longest-block-ms %lf "
                   "longest-block-loads %ld longest-call-ms %lf longest-op-ms %lf mean-op-ms %lf",
                   name, &w.done, &w.failed, &w.refused, &w.refusedOutsideLoad, &w.longestBlockMs,
                   &w.longestBlockLoads, &w.longestCallMs, &w.longestOpMs, &w.meanOpMs) == 10) {
            for (int i = 0; i < LIVE_WAYS; ++i)
                if (strcmp(name, LIVE_WAY_NAMES[i]) == 0)
                    report.ways[i] = w;
        } else if (strncmp(line, "failure ", 8) == 0 || strncmp(line, "refused-outside-load ", 21) == 0) {
            report.failures.push_back(std::string(line, strcspn(line, "\r\n")));
        } else {
            sscanf(line, "replacements %ld", &report.replacements);
        }
    }
    fclose(f);
    report.read = report.replacements >= 0;
    return report;
}

// Ends the process with a line naming the firing when none has completed
// for HANG_MS: a hang in the module shows as a failed run, not a stuck one.
class HangWatch {
public:
    HangWatch()
        : thread_([this] {
              size_t seen = progress.load();
              DWORD since = GetTickCount();
              while (!done_.load()) {
                  Sleep(200);
                  if (progress.load() != seen) {
                      seen = progress.load();
                      since = GetTickCount();
                  } else if (GetTickCount() - since > HANG_MS) {
                      fprintf(stderr, "live change: firing %zu has not returned in %lu s: a hang\n", seen + 1,
                              HANG_MS / 1000);
                      fflush(stderr);
                      TerminateProcess(GetCurrentProcess(), 3);
                  }
              }
          })
    {
    }
    ~HangWatch()
    {
        done_ = true;
        thread_.join();
    }
    std::atomic<size_t> progress{0};

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST(LiveChange, EveryFiringOldNewCutShortMixedOrNoneAndTheStillFilePlays)
{
    const size_t firings = Setting("TRIM_LIVE_FIRINGS", 40000);
    const size_t seed = Setting("TRIM_LIVE_SEED", 1);
    const size_t pauseMs = Setting("TRIM_LIVE_PAUSE", 3);
    const size_t gapMs = Setting("TRIM_LIVE_GAP", 0);
    ASSERT_FALSE(ExampleSound().empty()) << TRIM_EXAMPLE_WAV;

    ScratchFolder folder;
    std::vector<SoundModels> sounds = {SoundModels(ExampleSound()), SoundModels(LongEightBitSound()),
                                       SoundModels(ShortStereoSound())};
    std::vector<std::string> sources;
    for (size_t i = 0; i < sounds.size(); ++i) {
        sources.push_back(folder.Path() + "\\source" + std::to_string(i) + ".wav");
        WriteFileBytes(sources.back(), sounds[i].File());
    }
    const std::string target = folder.Path() + "\\" + TRIM_SOUND_PATH;
    WriteFileBytes(target, sounds[0].File());  // replacement 0

    GaugeDriver d;
    ASSERT_TRUE(d.loaded) << d.host.loadError;
    ASSERT_TRUE(WatchSoundFileOpens(d.host.module));
    SoundWatchKeepRequests(true);
    ASSERT_TRUE(d.Install(0, 0)) << FirstError(d.host);
    SoundWatchTakeRequests();
    d.ForgetRecords();

    // One firing step; the writer counts the firing update's load as
    // running from just before it to just after. Returns the buffer
    // requests it made.
    std::string problem;  // the first thing wrong with the firing
    std::string mixed;    // how a mixed buffer was made
    LiveWriterState* shared = nullptr;  // the writer's, once it runs
    auto fire = [&](UpdateOutcome& fired) {
        FiringOutcome f = d.Fire([&] {
            if (shared)
                InterlockedIncrement(&shared->loads);
        });
        fired = f.fired;
        problem = f.problems.empty() ? std::string() : f.problems.front();
        return f.requests;
    };

    // What a firing's buffer is, given the replacements that may have stood
    // there: from done (taken before it) to begun (taken after it).
    auto classify = [&](const std::vector<SoundWatchRequest>& requests, const UpdateOutcome& fired, LONG from,
                        LONG to) {
        if (!problem.empty())
            return Kind::Wrong;
        if (requests.empty()) {
            if (fired.played)
                problem = "a firing without a buffer request played";
            return fired.played ? Kind::Wrong : Kind::None;
        }
        const SoundWatchRequest& r = requests[0];
        if (requests.size() != 1 || r.result != DS_OK || !r.unlocked || !fired.played) {
            problem = std::to_string(requests.size()) + " buffer requests, the first answered " + Hex(r.result) +
                      (r.unlocked ? "" : ", not unlocked") + (fired.played ? "" : ", not played");
            return Kind::Wrong;
        }
        const uint32_t lockLength = uint32_t(r.contents.size());
        for (LONG k = from; k <= to && k < from + LONG(sounds.size()); ++k)
            if (SameBuffer(sounds[size_t(k) % sounds.size()].Whole(lockLength), r))
                return k == from ? Kind::Old : Kind::New;
        for (LONG k = from; k <= to && k < from + LONG(sounds.size()); ++k)
            for (const ModelCue& m : sounds[size_t(k) % sounds.size()].CutShort(lockLength))
                if (SameBuffer(m, r))
                    return Kind::CutShort;
        mixed = MixedFrom(sounds, r, from, to);
        if (!mixed.empty())
            return Kind::Mixed;
        problem = "a buffer of " + std::to_string(r.bytes) + " bytes (" + std::to_string(lockLength) +
                  " locked) that no file from replacement " + std::to_string(from) + " to " + std::to_string(to) +
                  ", whole, cut short or mixed, gives";
        return Kind::Wrong;
    };

    // The first firing, with the file still, plays it whole.
    UpdateOutcome fired;
    std::vector<SoundWatchRequest> requests = fire(fired);
    ASSERT_EQ(classify(requests, fired, 0, 0), Kind::Old) << problem;
    // Each sound's models are made before the handle probe and the run.
    // Lock hands out the size asked for, rounded up to the block align.
    for (SoundModels& s : sounds) {
        const ModelCue& m = s.Whole(0);
        const uint32_t align = uint32_t(m.format[12] | m.format[13] << 8);
        s.CutShort((m.bufferBytes + align - 1) / align * align);
    }
    const Probe before = TakeProbe();

    const std::string reportPath = folder.Path() + "\\writer_report.txt";
    size_t counts[6] = {};
    std::vector<std::string> wrong, mixes;
    LONG lastBegun = 0, last = 0;
    int64_t writerExit = -1;
    {
        LiveWriter writer;
        ASSERT_TRUE(writer.Start(target, reportPath, sources, seed, pauseMs)) << "live_writer did not start";
        shared = writer.state;
        HangWatch watch;
        for (size_t i = 0; i < firings; ++i) {
            const LONG from = shared->done;
            requests = fire(fired);
            const LONG to = shared->begun;
            const Kind kind = classify(requests, fired, from, std::max(from, to));
            ++counts[int(kind)];
            if (kind == Kind::Wrong && wrong.size() < 10)
                wrong.push_back("firing " + std::to_string(i) + ": " + problem);
            if (kind == Kind::Mixed && mixes.size() < 5)
                mixes.push_back("\nlive change: mixed firing " + std::to_string(i) + ": " + mixed);
            watch.progress = i + 1;
            if (gapMs)
                Sleep(DWORD(gapMs));
        }
        lastBegun = shared->begun;
        writerExit = writer.Stop();
        last = shared->done;
        shared = nullptr;
    }
    const WriterReport report = ReadWriterReport(reportPath);

    // The file stands still: the next firing plays the writer's last one.
    const SoundModels& still = sounds[size_t(last) % sounds.size()];
    EXPECT_EQ(ReadBytes(target), still.File()) << "the writer's last replacement left another file";
    requests = fire(fired);
    EXPECT_EQ(classify(requests, fired, last, last), Kind::Old) << "after the writer stopped: " << problem;

    const Probe after = TakeProbe();
    ASSERT_TRUE(d.Kill()) << FirstError(d.host);
    SoundWatchKeepRequests(false);
    EXPECT_TRUE(d.host.errors.empty()) << FirstError(d.host);
    EXPECT_EQ(d.host.liveDevices, 0);
    EXPECT_EQ(d.host.liveBuffers, 0);
    EXPECT_LE(after.handle, before.handle + HANDLE_NOISE) << "handles leak";
    EXPECT_TRUE(NobodyHolds(target)) << "the sound file is still open";

    for (const std::string& w : wrong)
        ADD_FAILURE() << w;
    EXPECT_EQ(counts[int(Kind::Wrong)], 0u);
    // The file did change under the firings, and every way was used.
    EXPECT_GT(counts[int(Kind::New)], 0u);
    EXPECT_GT(lastBegun, 0);
    EXPECT_EQ(writerExit, 0) << "live_writer's exit code";
    ASSERT_TRUE(report.read) << reportPath;
    for (const std::string& f : report.failures)
        ADD_FAILURE() << "writer: " << f;
    double longestBlockMs = 0, longestCallMs = 0;
    long longestBlockLoads = 0;
    unsigned refused = 0;
    std::string ways;
    for (int w = 0; w < LIVE_WAYS; ++w) {
        const WayReport& r = report.ways[w];
        EXPECT_GT(r.done, 0u) << LIVE_WAY_NAMES[w] << " was never used";
        EXPECT_EQ(r.failed, 0u) << LIVE_WAY_NAMES[w];
        EXPECT_EQ(r.refusedOutsideLoad, 0u) << LIVE_WAY_NAMES[w] << ": refused with no load running";
        longestBlockMs = std::max(longestBlockMs, r.longestBlockMs);
        longestBlockLoads = std::max(longestBlockLoads, r.longestBlockLoads);
        longestCallMs = std::max(longestCallMs, r.longestCallMs);
        refused += r.refused;
        char text[260];
        snprintf(text, sizeof text,
                 "\nlive change: %-16s %5u done, %u failed, %4u calls refused (%u with no load running); longest "
                 "block %.2f ms over %ld loads, call %.2f ms, replacement %.2f ms; mean replacement %.2f ms",
                 LIVE_WAY_NAMES[w], r.done, r.failed, r.refused, r.refusedOutsideLoad, r.longestBlockMs,
                 r.longestBlockLoads, r.longestCallMs, r.longestOpMs, r.meanOpMs);
        ways += text;
    }

    for (const std::string& m : mixes)
        ways += m;
    char summary[4000];
    snprintf(summary, sizeof summary,
             "live change: %zu firings while the writer made %ld replacements: %zu old, %zu new, %zu cut short, "
             "%zu mixed, %zu no buffer, %zu wrong; fresh handle 0x%X -> 0x%X\n"
             "live change: longest update (one load) %.2f ms; writer: %u calls refused during a load, longest "
             "block %.2f ms over %ld back-to-back loads, longest call %.2f ms%s",
             firings, report.replacements, counts[int(Kind::Old)], counts[int(Kind::New)],
             counts[int(Kind::CutShort)], counts[int(Kind::Mixed)], counts[int(Kind::None)],
             counts[int(Kind::Wrong)], unsigned(before.handle), unsigned(after.handle), d.longestUpdateMs, refused,
             longestBlockMs, longestBlockLoads, longestCallMs, ways.c_str());
    printf("%s\n", summary);
    RecordProperty("summary", summary);
}

}  // namespace
