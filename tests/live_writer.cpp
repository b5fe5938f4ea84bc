// live_writer.exe: replaces a sound file in a loop, in each of the ways a
// panel builder's tools do (see LiveWay), going from one source file to the
// next, until told to stop. A call refused because someone holds the file
// (a sharing violation, access denied, a lock violation) is tried again at
// once, as a saving editor does, for up to five seconds: that time is the
// call's block. Every call is timed; the report gives, for each way, how
// many replacements were made and failed, how many calls were refused and
// how many of those with no load of the module running, the longest block
// (and how many loads it overlapped),
// the longest single call and the longest replacement (its calls only, not
// its pauses), and one line per failed call or refusal outside a load.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "live_writer.h"

namespace {

const char USAGE[] =
    "usage: live_writer [--pause MS] [--seed N] [--parent PID] TARGET REPORT STATE STOP SOURCE...\n"
    "  Replaces TARGET with each SOURCE in turn, in a way picked at random for\n"
    "  each replacement, until the named event STOP is set (or process PID\n"
    "  ends); writes the figures to REPORT. STATE names the shared memory that\n"
    "  holds the replacement counters.\n"
    "  --pause MS   longest pause between two replacements (default 3)\n"
    "  --seed N     seed of the choice of ways and pauses (default 1)\n"
    "  --parent PID stop when this process ends\n"
    "exit: 0 every replacement made, 1 some call failed or was refused with no\n"
    "  load running, 2 usage, 3 cannot start\n";

struct WayFigures {
    unsigned done = 0;
    unsigned failed = 0;
    unsigned refused = 0;
    unsigned refusedOutsideLoad = 0;
    double longestBlockMs = 0;
    LONG longestBlockLoads = 0;  // the most loads one block overlapped
    double longestCallMs = 0;
    double longestOpMs = 0;
    double totalOpMs = 0;
};

struct Failure {
    int way;
    const char* call;
    DWORD error;
    LONG replacement;
    bool refusedOutsideLoad;  // else the call failed for good
};

constexpr double GIVE_UP_MS = 5000;

// One replacement as it runs: its timed calls, its refusals and the first
// call that failed.
struct Replacement {
    int way;
    const LiveWriterState* state;
    double callMs = 0;   // the longest call, its retries included
    double opMs = 0;     // all calls together
    double blockMs = 0;  // the longest time from a call's first refusal to its end
    LONG blockLoads = 0; // the most loads of the module one such time overlapped
    unsigned refused = 0;
    std::vector<Failure> outsideLoad;
    const char* failedCall = nullptr;
    DWORD error = 0;
};

double Frequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return double(f.QuadPart);
}

double MsSince(const LARGE_INTEGER& then)
{
    static const double frequency = Frequency();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - then.QuadPart) * 1000 / frequency;
}

bool Refusal(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Runs one file call, again while it is refused, timing it; keeps its error
// if it failed for good.
template <typename Call>
bool Timed(Replacement& r, const char* name, Call call)
{
    LARGE_INTEGER start, firstRefusal = {};
    QueryPerformanceCounter(&start);
    bool ok = false;
    DWORD error = 0;
    LONG loadsAtRefusal = 0;
    for (;;) {
        LARGE_INTEGER attempt;
        QueryPerformanceCounter(&attempt);
        const LONG loadsBefore = r.state->loads;
        ok = call();
        error = GetLastError();
        const LONG loadsAfter = r.state->loads;
        if (ok || !Refusal(error) || MsSince(start) > GIVE_UP_MS)
            break;
        ++r.refused;
        if (!firstRefusal.QuadPart) {
            firstRefusal = attempt;
            loadsAtRefusal = loadsBefore;
        }
        if (!(loadsBefore & 1) && loadsBefore == loadsAfter)
            r.outsideLoad.push_back({r.way, name, error, 0, true});
    }
    const double ms = MsSince(start);
    r.callMs = std::max(r.callMs, ms);
    r.opMs += ms;
    if (firstRefusal.QuadPart) {
        r.blockMs = std::max(r.blockMs, MsSince(firstRefusal));
        // The load running at the first refusal, if any, and each begun
        // since (the counter turns odd as one begins).
        const LONG loadsNow = r.state->loads;
        const LONG overlapped = (loadsAtRefusal & 1) + (loadsNow + 1) / 2 - (loadsAtRefusal + 1) / 2;
        r.blockLoads = std::max(r.blockLoads, overlapped);
    }
    if (!ok && !r.failedCall) {
        r.failedCall = name;
        r.error = error;
    }
    return ok;
}

// Opens path for writing as an editor does (others may go on reading it),
// writes bytes in pieces of piece bytes, pausing a millisecond between
// pieces when slow, and closes it.
bool WriteWhole(Replacement& r, const std::string& path, DWORD disposition, const std::vector<char>& bytes,
                DWORD piece, bool slow)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!Timed(r, "CreateFileA", [&] {
            file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            return file != INVALID_HANDLE_VALUE;
        }))
        return false;
    bool ok = true;
    for (size_t at = 0; ok && at < bytes.size(); at += piece) {
        const DWORD count = DWORD(std::min<size_t>(piece, bytes.size() - at));
        ok = Timed(r, "WriteFile", [&] {
            DWORD wrote = 0;
            return WriteFile(file, bytes.data() + at, count, &wrote, nullptr) && wrote == count;
        });
        if (slow && at + count < bytes.size())
            Sleep(1);
    }
    return Timed(r, "CloseHandle", [&] { return CloseHandle(file) != 0; }) && ok;
}

bool Replace(Replacement& r, const std::string& target, const std::string& source, const std::vector<char>& bytes)
{
    const std::string temp = target + ".~tmp";
    const DWORD whole = DWORD(bytes.size());
    switch (r.way) {
    case LIVE_SAVE_IN_PLACE:
        return WriteWhole(r, target, CREATE_ALWAYS, bytes, whole, false);
    case LIVE_SAVE_AND_MOVE:
        return WriteWhole(r, temp, CREATE_ALWAYS, bytes, whole, false) &&
               Timed(r, "MoveFileExA",
                     [&] { return MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0; });
    case LIVE_SAVE_AND_REPLACE:
        return WriteWhole(r, temp, CREATE_ALWAYS, bytes, whole, false) &&
               Timed(r, "ReplaceFileA", [&] {
                   return ReplaceFileA(target.c_str(), temp.c_str(), nullptr, 0, nullptr, nullptr) != 0;
               });
    case LIVE_COPY_OVER:
        return Timed(r, "CopyFileA", [&] { return CopyFileA(source.c_str(), target.c_str(), FALSE) != 0; });
    case LIVE_DELETE_CREATE:
        return Timed(r, "DeleteFileA", [&] { return DeleteFileA(target.c_str()) != 0; }) &&
               WriteWhole(r, target, CREATE_NEW, bytes, whole, false);
    case LIVE_SLOW_WRITE:
        return WriteWhole(r, target, CREATE_ALWAYS, bytes, LIVE_SLOW_PIECE, true);
    default:
        return false;
    }
}

bool ReadSource(const std::string& path, std::vector<char>& bytes)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    char piece[4096];
    size_t got;
    while ((got = fread(piece, 1, sizeof piece, f)) > 0)
        bytes.insert(bytes.end(), piece, piece + got);
    fclose(f);
    return !bytes.empty();
}

bool WriteReport(const std::string& path, const WayFigures (&ways)[LIVE_WAYS], const std::vector<Failure>& failures,
                 LONG replacements)
{
    FILE* f = fopen(path.c_str(), "w");
    if (!f)
        return false;
    for (int w = 0; w < LIVE_WAYS; ++w)
        fprintf(f,
                "way %s done %u failed %u refused %u refused-outside-load %u longest-block-ms %.3f "
                "longest-block-loads %ld longest-call-ms %.3f longest-op-ms %.3f mean-op-ms %.3f\n",
                LIVE_WAY_NAMES[w], ways[w].done, ways[w].failed, ways[w].refused, ways[w].refusedOutsideLoad,
                ways[w].longestBlockMs, ways[w].longestBlockLoads, ways[w].longestCallMs, ways[w].longestOpMs,
                ways[w].done + ways[w].failed ? ways[w].totalOpMs / (ways[w].done + ways[w].failed) : 0.0);
    for (const Failure& x : failures)
        fprintf(f, "%s %s %s error %lu replacement %ld\n", x.refusedOutsideLoad ? "refused-outside-load" : "failure",
                LIVE_WAY_NAMES[x.way], x.call, x.error, x.replacement);
    fprintf(f, "replacements %ld\n", replacements);
    return fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned pauseMs = 3;
    unsigned seed = 1;
    DWORD parentId = 0;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        const std::string option = argv[arg];
        if (option == "--help") {
            fputs(USAGE, stdout);
            return 0;
        }
        if (arg + 1 >= argc || (option != "--pause" && option != "--seed" && option != "--parent")) {
            fprintf(stderr, "live_writer: unknown option or missing value: %s\n%s", option.c_str(), USAGE);
            return 2;
        }
        const unsigned long value = strtoul(argv[++arg], nullptr, 10);
        if (option == "--pause")
            pauseMs = unsigned(value);
        else if (option == "--seed")
            seed = unsigned(value);
        else
            parentId = DWORD(value);
    }
    if (argc - arg < 5) {
        fputs(USAGE, stderr);
        return 2;
    }
    const std::string target = argv[arg], report = argv[arg + 1];
    const char* stateName = argv[arg + 2];
    const char* stopName = argv[arg + 3];
    std::vector<std::string> sources(argv + arg + 4, argv + argc);
    std::vector<std::vector<char>> sounds(sources.size());
    for (size_t i = 0; i < sources.size(); ++i)
        if (!ReadSource(sources[i], sounds[i])) {
            fprintf(stderr, "live_writer: %s: cannot read, or empty\n", sources[i].c_str());
            return 3;
        }

    HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, stateName);
    auto* state = mapping ? static_cast<LiveWriterState*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0,
                                                                        sizeof(LiveWriterState)))
                          : nullptr;
    HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, stopName);
    HANDLE parent = parentId ? OpenProcess(SYNCHRONIZE, FALSE, parentId) : nullptr;
    if (!state || !stop || (parentId && !parent)) {
        fprintf(stderr, "live_writer: cannot open the shared memory %s, the event %s or the parent (error %lu)\n",
                stateName, stopName, GetLastError());
        return 3;
    }
    HANDLE ends[2] = {stop, parent};
    const DWORD endCount = parent ? 2 : 1;

    WayFigures ways[LIVE_WAYS];
    std::vector<Failure> failures;
    uint32_t random = seed * 2654435761u + 1;
    auto next = [&random] {
        random = random * 1664525u + 1013904223u;
        return random >> 8;
    };
    InterlockedExchange(&state->running, 1);
    LONG k = state->done;
    while (WaitForMultipleObjects(endCount, ends, FALSE, 0) == WAIT_TIMEOUT) {
        ++k;
        const size_t s = size_t(k) % sounds.size();
        Replacement r;
        r.way = int(next() % LIVE_WAYS);
        r.state = state;
        InterlockedExchange(&state->begun, k);
        const bool ok = Replace(r, target, sources[s], sounds[s]);
        InterlockedExchange(&state->done, k);
        WayFigures& w = ways[r.way];
        ++(ok ? w.done : w.failed);
        w.refused += r.refused;
        w.refusedOutsideLoad += unsigned(r.outsideLoad.size());
        w.longestBlockMs = std::max(w.longestBlockMs, r.blockMs);
        w.longestBlockLoads = std::max(w.longestBlockLoads, r.blockLoads);
        w.longestCallMs = std::max(w.longestCallMs, r.callMs);
        w.longestOpMs = std::max(w.longestOpMs, r.opMs);
        w.totalOpMs += r.opMs;
        for (Failure& x : r.outsideLoad)
            if (failures.size() < 50) {
                x.replacement = k;
                failures.push_back(x);
            }
        if (!ok && failures.size() < 50)
            failures.push_back({r.way, r.failedCall ? r.failedCall : "?", r.error, k, false});
        if (!ok)
            DeleteFileA((target + ".~tmp").c_str());
        const unsigned pause = pauseMs ? next() % (pauseMs + 1) : 0;
        if (pause)
            Sleep(pause);
    }
    if (!WriteReport(report, ways, failures, k)) {
        fprintf(stderr, "live_writer: %s: cannot write the report\n", report.c_str());
        return 3;
    }
    unsigned failed = 0;
    for (const WayFigures& w : ways)
        failed += w.failed + w.refusedOutsideLoad;
    return failed ? 1 : 0;
}
