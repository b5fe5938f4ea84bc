// The module check: one firing step of the rig per mutant. The module's
// file opens are counted through its mmioOpenA import.
#include "fuzz/cue_check.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "fuzz/reader_check.h"
#include "testrig/wave_model.h"
#include "testrig/gauge_driver.h"

#include <dsound.h>

// The module's format records, through its GlobalAlloc and GlobalFree
// imports: none may outlive a load.
namespace {
using GlobalAllocCall = HGLOBAL(WINAPI*)(UINT, SIZE_T);
using GlobalFreeCall = HGLOBAL(WINAPI*)(HGLOBAL);
GlobalAllocCall realGlobalAlloc = nullptr;
GlobalFreeCall realGlobalFree = nullptr;
int moduleBlocks = 0;

HGLOBAL WINAPI WatchedGlobalAlloc(UINT flags, SIZE_T bytes)
{
    HGLOBAL block = realGlobalAlloc(flags, bytes);
    moduleBlocks += block != nullptr;
    return block;
}

HGLOBAL WINAPI WatchedGlobalFree(HGLOBAL block)
{
    moduleBlocks -= block != nullptr;
    return realGlobalFree(block);
}

bool WatchModuleBlocks(HMODULE module)
{
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto alloc = reinterpret_cast<uintptr_t>(GetProcAddress(kernel, "GlobalAlloc"));
    auto free = reinterpret_cast<uintptr_t>(GetProcAddress(kernel, "GlobalFree"));
    realGlobalAlloc = reinterpret_cast<GlobalAllocCall>(alloc);
    realGlobalFree = reinterpret_cast<GlobalFreeCall>(free);
    return HostRedirectImport(module, alloc, reinterpret_cast<uintptr_t>(&WatchedGlobalAlloc)) &&
           HostRedirectImport(module, free, reinterpret_cast<uintptr_t>(&WatchedGlobalFree));
}
}  // namespace

struct CueRigParts {
    std::unique_ptr<ScratchFolder> folder;
    std::unique_ptr<GaugeDriver> driver;
    LARGE_INTEGER lastBuffer = {};
    bool probing = false;
    Probe first = {};
    std::vector<uint64_t> heapPoints;  // the heap in use from first on
};

namespace {

// What DirectSound may answer to a request it refuses.
bool ListedRefusal(uint32_t code)
{
    switch (HRESULT(code)) {
    case DSERR_INVALIDPARAM:
    case DSERR_BADFORMAT:
    case DSERR_CONTROLUNAVAIL:
    case DSERR_OUTOFMEMORY:
    case DSERR_UNSUPPORTED:
    case DSERR_GENERIC:
        return true;
    default:
        return false;
    }
}

void Expect(std::vector<std::string>& differences, const std::string& what, uint64_t real, uint64_t model)
{
    if (real != model)
        differences.push_back(what + ": module " + HexWord(uint32_t(real)) + ", model " + HexWord(uint32_t(model)));
}

// Whether Wine's heap checking is on: the run's own setting.
bool HeapChecking()
{
    const char* debug = getenv("WINEDEBUG");
    return debug && strstr(debug, "heap");
}

// Handles, committed memory and, without Wine's heap checking, the heap in
// use. With the checking on, Wine's HeapWalk can take the main thread for
// many minutes at full CPU while it holds the heap's lock (seen 200 cases
// into a process started at case 206289 of seed 20261224; not without the
// checking). Nor does the figure hold then: the checking keeps freed blocks
// for a while and counts them as in use.
Probe RigProbe()
{
    return TakeProbe(!HeapChecking());
}

double MsSince(const LARGE_INTEGER& then)
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - then.QuadPart) * 1000 / GaugeDriver::Frequency();
}

}  // namespace

CueRig::CueRig() : parts_(std::make_unique<CueRigParts>()) {}

CueRig::~CueRig() = default;

bool CueRig::Start(std::string& error)
{
    parts_->folder = std::make_unique<ScratchFolder>();
    WriteFileBytes(TRIM_SOUND_PATH, Bytes());
    parts_->driver = std::make_unique<GaugeDriver>();
    GaugeDriver& d = *parts_->driver;
    if (!d.loaded) {
        error = d.host.loadError;
        return false;
    }
    if (!WatchSoundFileOpens(d.host.module)) {
        error = "the module does not import mmioOpenA";
        return false;
    }
    if (!WatchModuleBlocks(d.host.module)) {
        error = "the module does not import GlobalAlloc and GlobalFree";
        return false;
    }
    SoundWatchKeepRequests(true);
    if (!d.Install(0, 0)) {
        error = "install failed: " + FirstError(d.host);
        return false;
    }
    SoundWatchTakeRequests();
    d.ForgetRecords();
    return true;
}

void CueRig::StartProbe()
{
    parts_->first = RigProbe();
    parts_->probing = true;
    parts_->heapPoints = {parts_->first.heapInUse};
}

void CueRig::ProbeHeap()
{
    if (parts_->probing && !HeapChecking())
        parts_->heapPoints.push_back(RigProbe().heapInUse);
}

// A load that leaks leaks every time, so the heap grows between nearly
// every two points of the run. Wine's own DirectSound was seen to keep
// some 70 to 170 KB once after some large request, a step between two
// points only: that is no leak of the module's.
bool HeapGrowsSteadily(const std::vector<uint64_t>& points)
{
    if (points.size() < 2)
        return false;
    const size_t intervals = points.size() - 1;
    size_t growing = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i] > points[i - 1] + 2 * 1024)
            ++growing;
    return points.back() > points.front() + 16 * 1024 && growing + 1 >= intervals;
}

std::string CueRig::Fire(const Bytes& file, std::vector<std::string>& differences)
{
    CueRigParts& p = *parts_;
    GaugeDriver& d = *p.driver;
    // The last buffer has had a mixer period to play in.
    const double waited = MsSince(p.lastBuffer);
    if (waited < mixerMs)
        Sleep(DWORD(mixerMs - waited) + 1);

    WriteFileBytes(TRIM_SOUND_PATH, file);
    bufferMade = false;
    const FiringOutcome firing = d.Fire();
    const UpdateOutcome& fired = firing.fired;
    const std::vector<SoundWatchRequest>& requests = firing.requests;
    differences.insert(differences.end(), firing.problems.begin(), firing.problems.end());

    const ModelCue model = ModelSoundCueLoad(file, 0);
    std::string end;
    if (!model.buffer) {
        if (!requests.empty())
            differences.push_back("a buffer was requested where the model asks for none (" +
                                  std::string(CueEndName(model.end)) + ")");
        end = model.end == CueEnd::Open ? "open failed " + HexWord(model.openResult) : CueEndName(model.end);
    } else if (requests.size() != 1) {
        differences.push_back(std::to_string(requests.size()) + " buffer requests where the model asks for one");
        end = "request missing";
    } else {
        const SoundWatchRequest& r = requests[0];
        Expect(differences, "request flags", r.flags, DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME);
        Expect(differences, "dwBufferBytes", r.bytes, model.bufferBytes);
        if (r.format != model.format)
            differences.push_back("format record: module " + std::to_string(r.format.size()) + " bytes, model " +
                                  std::to_string(model.format.size()) + " bytes, or other bytes");
        if (r.result != DS_OK) {
            if (!ListedRefusal(r.result))
                differences.push_back("DirectSound answered an unlisted code " + HexWord(r.result));
            if (fired.played)
                differences.push_back("a refused buffer played");
            end = "refused by DirectSound " + HexWord(r.result);
        } else {
            // Lock hands out the size asked for, or Wine's size rounded up
            // to the block align.
            const uint32_t lockLength = uint32_t(r.contents.size());
            const uint32_t align = uint32_t(model.format[12] | model.format[13] << 8);
            const uint32_t rounded = align ? (model.bufferBytes + align - 1) / align * align : model.bufferBytes;
            if (!r.unlocked || (lockLength != model.bufferBytes && lockLength != rounded))
                differences.push_back("the buffer was not unlocked, or locked for " + HexWord(lockLength) + " bytes");
            const ModelCue filled = ModelSoundCueLoad(file, lockLength);
            if (r.contents != filled.contents) {
                const auto at = std::mismatch(r.contents.begin(), r.contents.end(), filled.contents.begin());
                differences.push_back("buffer contents differ from byte " +
                                      std::to_string(at.first - r.contents.begin()) + " of " +
                                      std::to_string(lockLength));
            }
            if (!fired.played)
                differences.push_back("the buffer made was not played");
            end = CueEndName(filled.end);
            QueryPerformanceCounter(&p.lastBuffer);
            bufferMade = true;
        }
    }
    if (moduleBlocks != 0)
        differences.push_back("the load left " + std::to_string(moduleBlocks) + " GlobalAlloc blocks");
    moduleBlocks = 0;
    if (d.host.liveBuffers > 1)
        differences.push_back("the module holds " + std::to_string(d.host.liveBuffers) + " buffers");
    if (!NobodyHolds(TRIM_SOUND_PATH))
        differences.push_back("the sound file is still held open after the load");
    return end;
}

void CueRig::Stop(std::vector<std::string>& differences)
{
    CueRigParts& p = *parts_;
    if (!p.driver)
        return;
    GaugeDriver& d = *p.driver;
    if (p.probing) {
        // After the last buffer has played out; before the kill, which
        // releases the device and what it keeps.
        GaugeDriver::WaitForSilence();
        const Probe last = RigProbe();
        p.heapPoints.push_back(last.heapInUse);
        probeReport = "handle " + HexWord(uint32_t(p.first.handle)) + " -> " + HexWord(uint32_t(last.handle)) +
                      "; heap in use " +
                      (HeapChecking() ? std::string("not walked (Wine's heap checking is on)")
                                      : std::to_string(p.first.heapInUse) + " -> " +
                                            std::to_string(last.heapInUse) + " bytes") +
                      "; committed " + std::to_string(p.first.committed / 1024) + " -> " +
                      std::to_string(last.committed / 1024) + " KB";
        if (last.handle != p.first.handle)
            differences.push_back("handles leak: " + probeReport);
        if (!HeapChecking() && HeapGrowsSteadily(p.heapPoints))
            differences.push_back("heap grows: " + probeReport);
    }
    if (!d.Kill())
        differences.push_back("kill failed: " + FirstError(d.host));
    if (d.host.liveBuffers != 0 || d.host.liveDevices != 0)
        differences.push_back("DirectSound objects left after the kill");
    SoundWatchKeepRequests(false);
    p.driver.reset();
    p.folder.reset();
}
