// fuzz.exe: the differential mutation run of the wave reader and the sound
// cue. Each case is a mutant of a seed file; it goes through the real
// reader (served from memory) and through the real module in the panel
// host, and both are compared with the model. tools/fuzz.sh runs several of
// these over the cores and adds up what they print.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "crash_report/crash_report.h"
#include "fuzz/cue_check.h"
#include "fuzz/memory_io.h"
#include "fuzz/reader_check.h"
#include "fuzz/shrink.h"
#include "fuzz/watchdog.h"
#include "testrig/file_bytes.h"
#include "testrig/mutate.h"
#include "testrig/riff_builder.h"
#include "testrig/unix_path.h"

namespace {

const char USAGE[] =
    "usage: fuzz.exe --corpus FOLDER [--cases N] [--seed S] [--first K] [--out FOLDER]\n"
    "                [--reader-only] [--mixer-ms MS] [--hang-seconds S] [--verbose]\n"
    "       fuzz.exe [--reader-only] [--verbose] --files FILE...\n"
    "Runs cases K .. K+N-1 of seed S (defaults: 1000 cases of seed 1 from 0): each a mutant of\n"
    "a *.wav in FOLDER, through the wave reader and through the module VELK_Trim_Sound.gau in\n"
    "the panel host, against the model. A differing mutant, shrunk, goes to the --out folder.\n"
    "--verbose names each case before it runs. Folders may be Unix paths. Prints the end states and 'N of N cases agree'.\n"
    "Exit status: 0 all agree, 1 some differ, 2 bad arguments, 3 no seed files or no module,\n"
    "4 a case hung (S seconds, default 30, without progress); a crash ends it with the exception's\n"
    "code. Every 1000 cases it prints 'at case N', which tools/fuzz.sh watches.\n";

// A crash in any thread (Wine's mixer thread, say, while a buffer plays) is
// named by the rig's crash report; then the run names the case that was
// running and writes the mutants that made the last two buffers, which are
// still playing or just were.
struct CrashNotes {
    uint64_t seed = 0;
    uint64_t running = 0;
    const Bytes* runningBytes = nullptr;
    uint64_t first = 0;
    std::string outFolder;
    Bytes lastBuffers[2];
    uint64_t lastBufferCases[2] = {};
    unsigned buffersSeen = 0;
} crash;

// What the cases so far came to: printed at the end, or at a crash.
struct Tally {
    std::map<std::string, uint64_t> readerEnds, moduleEnds;
    uint64_t agree = 0;
    uint64_t run = 0;
    LARGE_INTEGER start = {};
} tally;

void PrintTally()
{
    LARGE_INTEGER end, frequency;
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    const double seconds = double(end.QuadPart - tally.start.QuadPart) / double(frequency.QuadPart);
    for (const auto& [name, count] : tally.readerEnds)
        printf("reader %llu %s\n", (unsigned long long)count, name.c_str());
    for (const auto& [name, count] : tally.moduleEnds)
        printf("module %llu %s\n", (unsigned long long)count, name.c_str());
    printf("time %.3f s, %.1f cases/s\n", seconds, double(tally.run) / seconds);
    printf("%llu of %llu cases agree\n", (unsigned long long)tally.agree, (unsigned long long)tally.run);
    fflush(stdout);
}

void NameTheCase(const EXCEPTION_RECORD& exception)
{
    printf("crash: exception 0x%08lX at %p in thread %lu during case %llu of seed %llu\n", exception.ExceptionCode,
           exception.ExceptionAddress, GetCurrentThreadId(), (unsigned long long)crash.running,
           (unsigned long long)crash.seed);
    if (crash.runningBytes && !crash.outFolder.empty()) {
        const std::string path = crash.outFolder + "\\crash_seed" + std::to_string(crash.seed) + "_running" +
                                 std::to_string(crash.running) + ".wav";
        WriteFileBytes(path, *crash.runningBytes);
        printf("crash: the running case written to %s\n", path.c_str());
    }
    for (unsigned i = 0; i < 2 && i < crash.buffersSeen; ++i) {
        const unsigned slot = (crash.buffersSeen - 1 - i) % 2;
        printf("crash: a buffer was made in case %llu", (unsigned long long)crash.lastBufferCases[slot]);
        if (!crash.outFolder.empty()) {
            const std::string path = crash.outFolder + "\\crash_seed" + std::to_string(crash.seed) + "_case" +
                                     std::to_string(crash.lastBufferCases[slot]) + ".wav";
            WriteFileBytes(path, crash.lastBuffers[slot]);
            printf(", written to %s", path.c_str());
        }
        printf("\n");
    }
    // The case that was running does not agree; it counts as run.
    tally.run = crash.running + 1 - crash.first;
    ++tally.moduleEnds["crash"];
    PrintTally();
}

// The hang a watchdog that used the heap or C stdio could not report: the
// main thread loops holding the process heap's lock and stdout's lock.
[[noreturn]] void SpinHoldingLocks()
{
    HeapLock(GetProcessHeap());
    _lock_file(stdout);
    volatile unsigned spins = 0;
    for (;;)
        spins = spins + 1;
}

std::string WindowsPath(const std::string& path)
{
    return !path.empty() && path[0] == '/' ? FromUnix(path.c_str()) : path;
}

// The whole file; false if it cannot be opened.
bool ReadSeed(const std::string& path, Bytes& bytes)
{
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    bytes = ReadBytes(path);
    return true;
}

bool LoadCorpus(const std::string& folder, std::vector<Bytes>& files, std::vector<std::string>& names)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.wav").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        ReadSeed(folder + "\\" + name, files.emplace_back());
    return !files.empty();
}

struct Options {
    std::string corpusFolder, outFolder;
    uint64_t cases = 1000, seed = 1, first = 0;
    bool readerOnly = false, verbose = false;
    unsigned mixerMs = 12, hangSeconds = 30;
    uint64_t hangAt = UINT64_MAX;
    std::vector<std::string> files;
};

// The command line into o; -1 to go on, else the exit code.
int ReadArguments(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            fputs(USAGE, stdout);
            return 0;
        } else if (a == "--corpus" && hasValue) {
            o.corpusFolder = WindowsPath(argv[++i]);
        } else if (a == "--out" && hasValue) {
            o.outFolder = WindowsPath(argv[++i]);
        } else if (a == "--cases" && hasValue) {
            o.cases = strtoull(argv[++i], nullptr, 0);
        } else if (a == "--seed" && hasValue) {
            o.seed = strtoull(argv[++i], nullptr, 0);
        } else if (a == "--first" && hasValue) {
            o.first = strtoull(argv[++i], nullptr, 0);
        } else if (a == "--mixer-ms" && hasValue) {
            o.mixerMs = unsigned(strtoul(argv[++i], nullptr, 0));
        } else if (a == "--hang-seconds" && hasValue) {
            o.hangSeconds = std::max(1u, unsigned(strtoul(argv[++i], nullptr, 0)));
        } else if (a == "--hang-in-case" && hasValue) {
            // For the watchdog's test: that case spins holding the heap and stdout.
            o.hangAt = strtoull(argv[++i], nullptr, 0);
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--files") {
            for (++i; i < argc; ++i)
                o.files.push_back(WindowsPath(argv[i]));
        } else if (a == "--reader-only") {
            o.readerOnly = true;
        } else {
            fprintf(stderr, "fuzz: bad argument '%s'\n%s", a.c_str(), USAGE);
            return 2;
        }
    }
    if (o.files.empty() && o.corpusFolder.empty()) {
        fprintf(stderr, "fuzz: no --corpus folder given\n%s", USAGE);
        return 2;
    }
    return -1;
}

// The seed files: the corpus folder's, or the files given, each then one
// case as it stands; -1 to go on, else the exit code.
int LoadSeeds(Options& o, std::vector<Bytes>& corpus, std::vector<std::string>& names)
{
    if (o.files.empty()) {
        if (LoadCorpus(o.corpusFolder, corpus, names))
            return -1;
        fprintf(stderr, "fuzz: %s: no *.wav seed files\n", o.corpusFolder.c_str());
        return 3;
    }
    for (const std::string& file : o.files) {
        if (!ReadSeed(file, corpus.emplace_back())) {
            fprintf(stderr, "fuzz: %s: cannot open\n", file.c_str());
            return 3;
        }
        names.push_back(file);
    }
    o.cases = o.files.size();
    o.first = 0;
    // Long enough for a 0.7 s buffer to play out, before the next firing
    // cuts it off.
    o.mixerMs = 800;
    return -1;
}

// A differing mutant, shrunk by the check that failed (the reader's is the
// faster), reported and written to the out folder.
void ReportDifference(const Options& o, CueRig& rig, uint64_t n, const Mutant& m, uint64_t readSeed,
                      const std::vector<std::string>& readerDifferences,
                      const std::vector<std::string>& cueDifferences)
{
    Bytes small;
    if (!readerDifferences.empty()) {
        small = Shrink(m.bytes, [&](const Bytes& b) {
            WatchdogTick(n);
            std::vector<std::string> d;
            CheckReader(b, readSeed, d);
            return !d.empty();
        });
    } else {
        small = Shrink(m.bytes, [&](const Bytes& b) {
            WatchdogTick(n);
            std::vector<std::string> d;
            rig.Fire(b, d);
            return !d.empty();
        }, 1500);
    }
    printf("difference in case %llu (seed %llu): %s\n", (unsigned long long)n, (unsigned long long)o.seed,
           m.recipe.c_str());
    for (const std::string& d : readerDifferences)
        printf("  reader: %s\n", d.c_str());
    for (const std::string& d : cueDifferences)
        printf("  module: %s\n", d.c_str());
    if (!o.outFolder.empty()) {
        const std::string base = o.outFolder + "\\seed" + std::to_string(o.seed) + "_case" + std::to_string(n);
        WriteFileBytes(base + ".wav", m.bytes);
        WriteFileBytes(base + "_shrunk.wav", small);
        printf("  written: %s.wav, %s_shrunk.wav (%u bytes)\n", base.c_str(), base.c_str(), unsigned(small.size()));
    }
}

// Case n through the reader and, unless reader-only, the module; tallied,
// and reported where it differs.
void RunCase(const Options& o, CueRig& rig, const std::vector<Bytes>& corpus, const std::vector<std::string>& names,
             uint64_t n)
{
    crash.running = n;
    crash.runningBytes = nullptr;
    WatchdogTick(n);
    if ((n - o.first) % 1000 == 0 && n != o.first) {
        printf("at case %llu\n", (unsigned long long)n);
        fflush(stdout);
    }
    if (n == o.hangAt)
        SpinHoldingLocks();
    const Mutant m = o.files.empty() ? MakeMutant(corpus, names, o.seed, n) : Mutant{corpus[n], names[n]};
    crash.runningBytes = &m.bytes;
    const uint64_t readSeed = CaseSeed(o.seed, n, 1);
    if (o.verbose) {
        // Before the case runs: a crash or hang names its case.
        printf("case %llu: %u bytes, %s\n", (unsigned long long)n, unsigned(m.bytes.size()), m.recipe.c_str());
        fflush(stdout);
    }
    std::vector<std::string> readerDifferences, cueDifferences;
    ++tally.readerEnds[CheckReader(m.bytes, readSeed, readerDifferences)];
    if (!o.readerOnly) {
        const std::string end = rig.Fire(m.bytes, cueDifferences);
        if (rig.bufferMade) {
            const unsigned slot = crash.buffersSeen++ % 2;
            crash.lastBuffers[slot] = m.bytes;
            crash.lastBufferCases[slot] = n;
        }
        ++tally.moduleEnds[end];
        if (o.verbose) {
            printf("  module: %s\n", end.c_str());
            fflush(stdout);
        }
    }
    tally.run = n + 1 - o.first;
    if (readerDifferences.empty() && cueDifferences.empty())
        ++tally.agree;
    else
        ReportDifference(o, rig, n, m, readSeed, readerDifferences, cueDifferences);
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    std::vector<Bytes> corpus;
    std::vector<std::string> names;
    if (const int code = ReadArguments(argc, argv, o); code >= 0)
        return code;
    if (const int code = LoadSeeds(o, corpus, names); code >= 0)
        return code;
    if (!MemoryIoInstall()) {
        fprintf(stderr, "fuzz: cannot install the in-memory I/O procedure\n");
        return 3;
    }
    if (!o.outFolder.empty())
        CreateDirectoryA(o.outFolder.c_str(), nullptr);
    crash.seed = o.seed;
    crash.first = o.first;
    crash.outFolder = o.outFolder;
    CrashReportThen(NameTheCase);
    WatchdogStart(o.seed, o.hangSeconds);
    CueRig rig;
    rig.mixerMs = o.mixerMs;
    std::string error;
    if (!o.readerOnly && !rig.Start(error)) {
        fprintf(stderr, "fuzz: the module in the panel host: %s\n", error.c_str());
        return 3;
    }

    // The heap is looked at eight times from the probe's start to the end.
    const uint64_t probeAt = std::min<uint64_t>(200, o.cases / 10);
    const uint64_t probeStep = std::max<uint64_t>(1, (o.cases - probeAt) / 8);
    QueryPerformanceCounter(&tally.start);
    for (uint64_t n = o.first; n < o.first + o.cases; ++n) {
        const uint64_t done = n - o.first;
        if (!o.readerOnly && done == probeAt)
            rig.StartProbe();
        else if (!o.readerOnly && done > probeAt && (done - probeAt) % probeStep == 0 &&
                 o.cases - done >= probeStep)
            rig.ProbeHeap();
        RunCase(o, rig, corpus, names, n);
    }
    std::vector<std::string> stopDifferences;
    if (!o.readerOnly)
        rig.Stop(stopDifferences);
    for (const std::string& d : stopDifferences)
        printf("difference after the run: %s\n", d.c_str());
    if (!rig.probeReport.empty())
        printf("probe: %s\n", rig.probeReport.c_str());
    PrintTally();
    return tally.agree == o.cases && stopDifferences.empty() ? 0 : 1;
}
