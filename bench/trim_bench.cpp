// trim_bench.exe: what the trim gauge costs the simulator's frame. The panel
// host loads the real module; the bench then calls its GaugeUpdate directly
// (the services still go through the host's table) and times, round after
// round so that drift hits all figures alike:
//   - an idle update against the host's own three services made alone;
//   - a firing update (release, load from the file, play) for two files,
//     against two references on the same device and the same wrappers:
//     the floor (create, fill from memory, play) and a plain ReadFile load
//     into a buffer of our own.
//   trim_bench MODULE EXAMPLE.wav [--rounds N]
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/panel_host.h"
#include "sound/cue_rules.h"
#include "testrig/file_bytes.h"
#include "testrig/firing.h"
// GCC 12 sees an overflow in the builder's inserts into an empty vector
// once they are inlined here; there is none.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "testrig/riff_builder.h"
#pragma GCC diagnostic pop

namespace {

constexpr int WARM_UP_ROUNDS = 20;
constexpr int IDLE_BATCH = 1000;    // calls per idle sample: one call is below the timer's grain
constexpr DWORD HEADER_READ = 4096;  // the ReadFile path reads the header in one go
constexpr double PI = 3.14159265358979323846;

struct RiffHeader {
    FOURCC id;
    DWORD size;
    FOURCC form;
};
struct ChunkHeader {
    FOURCC id;
    DWORD size;
};
static_assert(sizeof(RiffHeader) == 12);
static_assert(sizeof(ChunkHeader) == 8);
static_assert(sizeof(PCMWAVEFORMAT) == 16);

using Routine = DWORD(__stdcall*)();
using Service1 = DWORD(__stdcall*)(uint32_t);
using DirectSoundCreateProc = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);

// Where a wave file's format and samples lie. dataBytes is the declared size.
struct WaveLayout {
    WAVEFORMATEX format;
    DWORD dataOffset;
    DWORD dataBytes;
};

// Walks the chunks of the first size bytes; the data chunk's body may lie
// beyond them.
bool ParseWave(const BYTE* bytes, DWORD size, WaveLayout& layout)
{
    RiffHeader riff;
    if (size < sizeof riff)
        return false;
    memcpy(&riff, bytes, sizeof riff);
    if (riff.id != FOURCC_RIFF || riff.form != mmioFOURCC('W', 'A', 'V', 'E'))
        return false;
    bool haveFormat = false;
    for (DWORD at = sizeof riff; at + sizeof(ChunkHeader) <= size;) {
        ChunkHeader chunk;
        memcpy(&chunk, bytes + at, sizeof chunk);
        const DWORD body = at + sizeof chunk;
        if (chunk.id == mmioFOURCC('f', 'm', 't', ' ') && chunk.size >= 16 && body + 16 <= size) {
            layout.format = {};
            memcpy(&layout.format, bytes + body, 16);
            haveFormat = true;
        } else if (chunk.id == mmioFOURCC('d', 'a', 't', 'a')) {
            layout.dataOffset = body;
            layout.dataBytes = chunk.size;
            return haveFormat;
        }
        at = body + chunk.size + (chunk.size & 1);
    }
    return false;
}

// One second of 16-bit 44100 Hz stereo: a decaying two-tone chime.
Bytes StereoWave()
{
    const uint32_t rate = 44100;
    Bytes data;
    for (uint32_t i = 0; i < rate; ++i) {
        const double t = double(i) / rate, envelope = 8000 * std::exp(-4 * t);
        PutU16(data, uint16_t(int16_t(envelope * std::sin(2 * PI * 880 * t))));
        PutU16(data, uint16_t(int16_t(envelope * std::sin(2 * PI * 1320 * t))));
    }
    return Riff({PcmFormat(2, rate, 16), Chunk("data", data)});
}

double NowNs()
{
    static const double nsPerCount = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1e9 / double(f.QuadPart);
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * nsPerCount;
}

struct Stats {
    double median, low, high;  // 50th, 10th and 90th percentiles
};

Stats Summarize(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[size_t(q * double(v.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.1), at(0.9)};
}

// The module's own import of DirectSoundCreate, which the host has pointed at
// its wrappers: the references then pay for the same wrappers as the module.
DirectSoundCreateProc ModuleDirectSoundCreate(HMODULE module)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "dsound.dll") != 0 || !d->OriginalFirstThunk)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA32*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            const bool match =
                IMAGE_SNAP_BY_ORDINAL32(names->u1.Ordinal)
                    ? IMAGE_ORDINAL32(names->u1.Ordinal) == 1
                    : strcmp(reinterpret_cast<const char*>(
                                 reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name),
                             "DirectSoundCreate") == 0;
            if (match)
                return reinterpret_cast<DirectSoundCreateProc>(slots->u1.Function);
        }
    }
    return nullptr;
}

// Services that do only what the module relies on (the value in the
// record), so that its own share stands out of the host's noise.
double bareTrim = 0, bareTick = 0;

DWORD __stdcall BareRefresh(uint32_t record)
{
    uint32_t token;
    memcpy(&token, reinterpret_cast<const void*>(record), sizeof token);
    const double value = token == HOST_TRIM_TOKEN ? bareTrim : bareTick;
    memcpy(reinterpret_cast<BYTE*>(record) + HOST_VALUE_OFFSET, &value, sizeof value);
    return 0;
}

DWORD __stdcall BareNothing(uint32_t)
{
    return 0;
}

struct IdleSamples {
    std::vector<double> update, services, share;
};

struct Subject {
    const char* name;
    std::string folder;  // holds the cue's file, CUE_PATH
    std::string path;    // the sound file itself
    std::vector<BYTE> bytes;
    WaveLayout layout;
    DWORD bufferBytes;
    std::vector<double> firing, floor, readFile, fileCalls;
};

struct Bench {
    PanelHost host;
    Routine update = nullptr;
    TrimClock clock;
    int silentFirings = 0;
    IDirectSound* device = nullptr;  // the references' own, through the host's wrappers
    IDirectSoundBuffer* buffer = nullptr;

    // The rig's firing step: the re-arming update, then the firing one,
    // timed.
    double Firing(Subject& s)
    {
        SetCurrentDirectoryA(s.folder.c_str());
        clock.Rearm();
        host.SetVariable(HOST_TICK_TOKEN, clock.tick);
        update();
        clock.Move();
        host.SetVariable(HOST_TICK_TOKEN, clock.tick);
        host.SetVariable(HOST_TRIM_TOKEN, clock.trim);
        host.sounds.clear();
        const double start = NowNs();
        update();
        const double ns = NowNs() - start;
        bool played = false;
        for (const SoundCall& c : host.sounds)
            played = played || (c.op == SoundOp::Play && SUCCEEDED(HRESULT(c.result)));
        silentFirings += !played;
        host.sounds.clear();
        host.services.clear();
        return ns;
    }

    // Create, fill from samples (copied from memory), play: what the module
    // does after its file work.
    void Play(const WAVEFORMATEX& format, DWORD bytes, const BYTE* samples, DWORD sampleBytes)
    {
        if (buffer)
            buffer->Release();
        buffer = nullptr;
        WAVEFORMATEX f = format;
        DSBUFFERDESC desc;
        CueDescribeBuffer(&desc, bytes, &f);
        if (device->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK) {
            buffer = nullptr;
            return;
        }
        void *region1, *region2;
        DWORD length1, length2;
        if (buffer->Lock(0, bytes, &region1, &length1, &region2, &length2, 0) == DS_OK) {
            const DWORD n = std::min(length1, sampleBytes);
            memcpy(region1, samples, n);
            FillMemory(static_cast<BYTE*>(region1) + n, length1 - n, CueSilence(&format));
            buffer->Unlock(region1, length1, region2, 0);
        }
        DWORD status = 0;
        buffer->GetStatus(&status);
        if (!(status & DSBSTATUS_PLAYING)) {
            buffer->SetCurrentPosition(0);
            buffer->Play(0, 0, 0);
        }
    }

    double Floor(const Subject& s)
    {
        const double start = NowNs();
        const DWORD available = DWORD(s.bytes.size()) - s.layout.dataOffset;
        Play(s.layout.format, s.bufferBytes, s.bytes.data() + s.layout.dataOffset,
             std::min(s.layout.dataBytes, available));
        const double ns = NowNs() - start;
        host.sounds.clear();
        return ns;
    }

    // The plain way: ReadFile the header, then the samples into a buffer of
    // our own, then the same create, copy and play.
    double ReadFilePath(const Subject& s)
    {
        const double start = NowNs();
        HANDLE file = CreateFileA(s.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        BYTE header[HEADER_READ];
        DWORD got = 0;
        ReadFile(file, header, sizeof header, &got, nullptr);
        WaveLayout layout;
        if (ParseWave(header, got, layout)) {
            const DWORD bytes = CueBufferBytes(&layout.format);
            const DWORD wanted = std::min(layout.dataBytes, bytes);
            auto* own = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, wanted));
            SetFilePointer(file, LONG(layout.dataOffset), nullptr, FILE_BEGIN);
            ReadFile(file, own, wanted, &got, nullptr);
            CloseHandle(file);
            Play(layout.format, bytes, own, got);
            HeapFree(GetProcessHeap(), 0, own);
        } else {
            CloseHandle(file);
        }
        const double ns = NowNs() - start;
        host.sounds.clear();
        return ns;
    }
};

// The file's open, first read and close alone: the system calls any load
// from the file pays, whatever reads it.
double FileCalls(const Subject& s)
{
    const double start = NowNs();
    HANDLE file = CreateFileA(s.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    BYTE header[HEADER_READ];
    DWORD got = 0;
    ReadFile(file, header, sizeof header, &got, nullptr);
    CloseHandle(file);
    return NowNs() - start;
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? full : path;
}

void Line(const char* label, const Stats& s, double scale, const char* unit)
{
    printf("  %-44s %9.2f %s  (%.2f .. %.2f)\n", label, s.median / scale, unit, s.low / scale, s.high / scale);
}

int Fail(const std::string& why)
{
    fprintf(stderr, "trim_bench: %s\n", why.c_str());
    return 1;
}

const char USAGE[] = "usage: trim_bench MODULE EXAMPLE.wav [--rounds N]";

struct Options {
    std::string modulePath, examplePath;
    int rounds = 500;
};

bool ReadArguments(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            o.rounds = std::max(1, atoi(argv[++i]));
        else if (o.modulePath.empty())
            o.modulePath = FullPath(arg);
        else if (o.examplePath.empty())
            o.examplePath = FullPath(arg);
        else
            return false;
    }
    return !o.examplePath.empty();
}

// A simulator folder per sound file under scratch: the module reads
// Sound\... from the current directory. The example is copied, the stereo
// file written; "" or what went wrong.
std::string MakeSubjects(const std::string& scratch, const std::string& examplePath, Subject (&subjects)[2])
{
    CreateDirectoryA(scratch.c_str(), nullptr);
    for (Subject& s : subjects) {
        CreateDirectoryA(s.folder.c_str(), nullptr);
        CreateDirectoryA((s.folder + "\\Sound").c_str(), nullptr);
        s.path = s.folder + "\\" + CUE_PATH;
    }
    if (!CopyFileA(examplePath.c_str(), subjects[0].path.c_str(), FALSE))
        return "cannot copy " + examplePath;
    if (!WriteFileBytes(subjects[1].path, StereoWave()))
        return "cannot write " + subjects[1].path;
    for (Subject& s : subjects) {
        s.bytes = ReadBytes(s.path);
        if (!ParseWave(s.bytes.data(), DWORD(s.bytes.size()), s.layout) || s.layout.dataOffset > s.bytes.size())
            return s.path + ": not a wave file this bench can read";
        s.bufferBytes = CueBufferBytes(&s.layout.format);
    }
    return "";
}

void RemoveSubjects(const std::string& scratch, const Subject (&subjects)[2])
{
    for (const Subject& s : subjects) {
        DeleteFileA(s.path.c_str());
        RemoveDirectoryA((s.folder + "\\Sound").c_str());
        RemoveDirectoryA(s.folder.c_str());
    }
    RemoveDirectoryA(scratch.c_str());
}

// The module loaded and installed in folder, the references' device made
// through its own DirectSoundCreate import; "" or what went wrong.
std::string StartBench(Bench& bench, const std::string& modulePath, const std::string& folder)
{
    PanelHost& host = bench.host;
    if (!host.Load(modulePath))
        return host.loadError;
    host.SetVariable(HOST_TICK_TOKEN, 0);
    host.SetVariable(HOST_TRIM_TOKEN, 0);
    SetCurrentDirectoryA(folder.c_str());
    if (!host.ModuleInit() || !host.Install() || host.variableRecords.size() < 2)
        return "the module did not install: " + (host.errors.empty() ? "" : host.errors[0]);
    bench.update = reinterpret_cast<Routine>(host.gauge[GAUGE_UPDATE]);
    DirectSoundCreateProc create = ModuleDirectSoundCreate(host.module);
    if (!create || create(nullptr, &bench.device, nullptr) != DS_OK)
        return "no sound device (or the module does not import DirectSoundCreate)";
    bench.device->SetCooperativeLevel(nullptr, DSSCL_NORMAL);
    return "";
}

// The idle frame: GaugeUpdate in a batch with its services from a table,
// then the three services GaugeUpdate makes, made by us with its records.
class IdleBatch {
public:
    explicit IdleBatch(Bench& bench)
        : bench_(bench),
          hostTable_(bench.host.importTable[1]),
          trimRecord_(bench.host.variableRecords[0]),
          tickRecord_(bench.host.variableRecords[1]),
          root_(reinterpret_cast<uint32_t>(bench.host.RootElement()))
    {
        memcpy(bareTable, PanelHost::ServiceTable(), sizeof bareTable);
        bareTable[HOST_VARIABLE_REFRESH] = reinterpret_cast<void*>(&BareRefresh);
        bareTable[HOST_ELEMENT_UPDATE] = reinterpret_cast<void*>(&BareNothing);
    }

    void Run(void* const* table, IdleSamples& samples, bool keep)
    {
        PanelHost& host = bench_.host;
        auto refresh = reinterpret_cast<Service1>(table[HOST_VARIABLE_REFRESH]);
        auto updateElement = reinterpret_cast<Service1>(table[HOST_ELEMENT_UPDATE]);
        bareTrim = bench_.clock.trim;
        bareTick = bench_.clock.tick;
        host.importTable[1] = reinterpret_cast<uint32_t>(table);
        double start = NowNs();
        for (int i = 0; i < IDLE_BATCH; ++i)
            bench_.update();
        const double updateNs = (NowNs() - start) / IDLE_BATCH;
        host.services.clear();
        start = NowNs();
        for (int i = 0; i < IDLE_BATCH; ++i) {
            refresh(trimRecord_);
            refresh(tickRecord_);
            updateElement(root_);
        }
        const double servicesNs = (NowNs() - start) / IDLE_BATCH;
        host.services.clear();
        host.importTable[1] = hostTable_;
        if (keep) {
            samples.update.push_back(updateNs);
            samples.services.push_back(servicesNs);
            samples.share.push_back(updateNs - servicesNs);
        }
    }

    void* bareTable[HOST_SERVICE_COUNT];  // the host's, with the bare services

private:
    Bench& bench_;
    const uint32_t hostTable_, trimRecord_, tickRecord_, root_;
};

// The warm-up rounds, then the rounds kept: each measures the idle frame
// with both tables, and each subject's firing and references.
void MeasureRounds(Bench& bench, Subject (&subjects)[2], int rounds, IdleSamples& hostIdle, IdleSamples& bareIdle)
{
    IdleBatch idle(bench);
    for (int round = 0; round < WARM_UP_ROUNDS + rounds; ++round) {
        const bool keep = round >= WARM_UP_ROUNDS;
        idle.Run(PanelHost::ServiceTable(), hostIdle, keep);
        idle.Run(idle.bareTable, bareIdle, keep);

        // Each kind runs twice and the second run is kept: it releases a
        // buffer of its own kind and file, just started, as a firing in a
        // fast roll of the trim does. The order turns each round, so that
        // no measurement always follows the same one.
        double f[2], fl[2], rf[2], fc[2];
        for (int k = 0; k < 2; ++k) {
            for (int step = 0; step < 4; ++step) {
                for (int twice = 0; twice < 2; ++twice) {
                    switch ((step + round) % 4) {
                    case 0: f[k] = bench.Firing(subjects[k]); break;
                    case 1: fl[k] = bench.Floor(subjects[k]); break;
                    case 2: rf[k] = bench.ReadFilePath(subjects[k]); break;
                    default: fc[k] = FileCalls(subjects[k]); break;
                    }
                }
            }
        }
        if (!keep)
            continue;
        for (int k = 0; k < 2; ++k) {
            subjects[k].firing.push_back(f[k]);
            subjects[k].floor.push_back(fl[k]);
            subjects[k].readFile.push_back(rf[k]);
            subjects[k].fileCalls.push_back(fc[k]);
        }
    }
}

// The references' buffer and device released, the module killed; false if
// the kill failed.
bool StopBench(Bench& bench)
{
    if (bench.buffer)
        bench.buffer->Release();
    bench.device->Release();
    return bench.host.Kill() && bench.host.ModuleDeinit();
}

void PrintReport(const Subject (&subjects)[2], int rounds, const IdleSamples& hostIdle, const IdleSamples& bareIdle)
{
    printf("trim_bench: %d rounds after %d warm-up rounds; medians, with 10th .. 90th percentiles\n", rounds,
           WARM_UP_ROUNDS);
    for (const Subject& s : subjects)
        printf("  file: %s, %lu data bytes, a %lu-byte buffer (0.7 s)\n", s.name,
               static_cast<unsigned long>(s.layout.dataBytes), static_cast<unsigned long>(s.bufferBytes));
    printf("idle frame (no movement), per call, in batches of %d:\n", IDLE_BATCH);
    const Stats hostShare = Summarize(hostIdle.share), hostServices = Summarize(hostIdle.services);
    const Stats bareShare = Summarize(bareIdle.share);
    Line("GaugeUpdate, its services through the host", Summarize(hostIdle.update), 1, "ns");
    Line("the host's three services alone", hostServices, 1, "ns");
    Line("the module's own share (paired per round)", hostShare, 1, "ns");
    Line("GaugeUpdate with bare services", Summarize(bareIdle.update), 1, "ns");
    Line("the three bare services alone", Summarize(bareIdle.services), 1, "ns");
    Line("the module's own share, bare", bareShare, 1, "ns");
    printf("firing update (release, load, play), per call:\n");
    for (const Subject& s : subjects) {
        printf(" %s\n", s.name);
        Line("firing GaugeUpdate", Summarize(s.firing), 1000, "us");
        Line("floor: create, fill from memory, play", Summarize(s.floor), 1000, "us");
        Line("ReadFile into our own buffer, copy, play", Summarize(s.readFile), 1000, "us");
        Line("of which any load pays: open, read 4 KB, close", Summarize(s.fileCalls), 1000, "us");
    }
    printf("ratios, of medians (and of 10th percentiles, the least disturbed runs):\n");
    for (const Subject& s : subjects) {
        const Stats firing = Summarize(s.firing), floor = Summarize(s.floor), readFile = Summarize(s.readFile);
        const Stats calls = Summarize(s.fileCalls);
        printf(" %s\n", s.name);
        printf("  firing / floor %.2f (%.2f), firing / ReadFile path %.2f (%.2f), "
               "firing / (floor + the file's open, read, close) %.2f (%.2f)\n",
               firing.median / floor.median, firing.low / floor.low, firing.median / readFile.median,
               firing.low / readFile.low, firing.median / (floor.median + calls.median),
               firing.low / (floor.low + calls.low));
    }
    printf("  idle: the module adds %.1f ns per frame next to the host's %.1f ns (%.1f %%); "
           "with bare services %.1f ns\n",
           hostShare.median, hostServices.median, 100 * hostShare.median / hostServices.median, bareShare.median);
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ReadArguments(argc, argv, o))
        return Fail(USAGE);
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    const std::string scratch = std::string(temp) + "trim_bench_" + std::to_string(GetCurrentProcessId());
    Subject subjects[2] = {{"16-bit 22050 Hz mono (the example)", scratch + "\\mono", "", {}, {}, 0, {}, {}, {}, {}},
                           {"16-bit 44100 Hz stereo", scratch + "\\stereo", "", {}, {}, 0, {}, {}, {}, {}}};
    if (const std::string why = MakeSubjects(scratch, o.examplePath, subjects); !why.empty())
        return Fail(why);

    Bench bench;
    if (const std::string why = StartBench(bench, o.modulePath, subjects[0].folder); !why.empty())
        return Fail(why);
    IdleSamples hostIdle, bareIdle;
    MeasureRounds(bench, subjects, o.rounds, hostIdle, bareIdle);
    const bool killed = StopBench(bench);
    SetCurrentDirectoryA(temp);
    RemoveSubjects(scratch, subjects);

    PrintReport(subjects, o.rounds, hostIdle, bareIdle);
    const PanelHost& host = bench.host;
    if (bench.silentFirings)
        return Fail(std::to_string(bench.silentFirings) + " firing updates played nothing: the figures are void");
    if (!killed || !host.errors.empty())
        return Fail("the module misbehaved: " + (host.errors.empty() ? "kill failed" : host.errors[0]));
    return 0;
}
