// The sound watch: wrappers of the module's DirectSound device and buffers
// that pass every call on and record it, and the import redirection behind them.
#include "host/sound_watch.h"

#include <mmsystem.h>
#include <dsound.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "host/panel_host.h"

namespace {

using DirectSoundCreateProc = HRESULT(WINAPI*)(LPCGUID, LPDIRECTSOUND*, LPUNKNOWN);
// SoundWatchModule sets this before it redirects the import, because the wrapper calls it without
// a null check.
DirectSoundCreateProc realDirectSoundCreate = nullptr;

// Stamps the call with the routine and timeline row in progress; without an active host the call
// is dropped. SoundCallText indexes args by position without checking their count, so each op must
// pass as many as are read there, in that order.
void Record(SoundOp op, std::initializer_list<uint32_t> args, HRESULT result)
{
    PanelHost* host = PanelHostActive();
    if (!host)
        return;
    host->sounds.push_back({op, args, static_cast<uint32_t>(result), host->currentRoutine, host->currentUpdate});
}

uint32_t Word(const void* p)
{
    return reinterpret_cast<uint32_t>(p);
}

struct BufferWrap;
// The wrappers that exist now, entered by the constructor and taken out at the last Release.
// Unwrap uses it to recognise our own buffers and SoundWatchPlaying to poll them. It owns nothing.
std::set<BufferWrap*> liveBuffers;

bool keepRequests = false;
// In order of creation, failed ones included. It belongs to the process, not to a host, so it can
// hold requests from several hosts.
std::vector<SoundWatchRequest> requests;

// Searches from the newest back, because each host numbers its buffers from 1: when two hosts in
// turn each made a buffer 1, the later one is meant. The pointer holds only until the list next
// changes.
SoundWatchRequest* KeptRequest(uint32_t number)
{
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if (it->number == number)
            return &*it;
    return nullptr;
}

// Stands in for a DirectSound buffer. It holds a single reference to the real one and counts the
// module's references itself, so the real buffer is released once, when refs reaches 0.
struct BufferWrap final : IDirectSoundBuffer {
    IDirectSoundBuffer* real;
    ULONG refs = 1;
    // 0 when no host was active at creation.
    uint32_t number;

    // Takes over the reference that the creating call returned, so there is no AddRef on the real
    // buffer.
    BufferWrap(IDirectSoundBuffer* buffer, uint32_t n) : real(buffer), number(n)
    {
        liveBuffers.insert(this);
        if (PanelHost* host = PanelHostActive())
            ++host->liveBuffers;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        // For these two the module must get the wrapper again, or its later calls would pass the
        // watch by. Other interfaces come straight from the real buffer, and calls through them
        // are not recorded.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectSoundBuffer)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        return real->QueryInterface(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local, since the object is gone by the return.
        ULONG left = --refs;
        if (left == 0) {
            real->Release();
            // Must come before the delete, or SoundWatchPlaying would follow a pointer to a freed
            // wrapper.
            liveBuffers.erase(this);
            if (PanelHost* host = PanelHostActive())
                --host->liveBuffers;
            Record(SoundOp::ReleaseBuffer, {number}, S_OK);
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSBCAPS caps) override { return real->GetCaps(caps); }
    HRESULT STDMETHODCALLTYPE GetCurrentPosition(LPDWORD play, LPDWORD write) override
    {
        return real->GetCurrentPosition(play, write);
    }
    HRESULT STDMETHODCALLTYPE GetFormat(LPWAVEFORMATEX format, DWORD size, LPDWORD written) override
    {
        return real->GetFormat(format, size, written);
    }
    HRESULT STDMETHODCALLTYPE GetVolume(LPLONG volume) override { return real->GetVolume(volume); }
    HRESULT STDMETHODCALLTYPE GetPan(LPLONG pan) override { return real->GetPan(pan); }
    HRESULT STDMETHODCALLTYPE GetFrequency(LPDWORD frequency) override { return real->GetFrequency(frequency); }
    HRESULT STDMETHODCALLTYPE GetStatus(LPDWORD status) override
    {
        HRESULT hr = real->GetStatus(status);
        // The status is recorded as 0 when the call failed or the module passed no place for it.
        Record(SoundOp::GetStatus, {number, SUCCEEDED(hr) && status ? *status : 0}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTSOUND, LPCDSBUFFERDESC) override
    {
        // Not passed on: a buffer that came from CreateSoundBuffer is already initialized.
        return DSERR_ALREADYINITIALIZED;
    }
    HRESULT STDMETHODCALLTYPE Lock(DWORD offset, DWORD bytes, LPVOID* audio1, LPDWORD bytes1, LPVOID* audio2,
                                   LPDWORD bytes2, DWORD flags) override
    {
        // The module gets the real buffer's memory and writes to it directly, so what it wrote can
        // be seen only at Unlock.
        HRESULT hr = real->Lock(offset, bytes, audio1, bytes1, audio2, bytes2, flags);
        Record(SoundOp::Lock, {number, offset, bytes, flags}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Play(DWORD reserved1, DWORD reserved2, DWORD flags) override
    {
        // Run counts an update as a firing when one of these records holds a success code, so the
        // result must be the real one.
        HRESULT hr = real->Play(reserved1, reserved2, flags);
        Record(SoundOp::Play, {number, flags}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE SetCurrentPosition(DWORD position) override
    {
        return real->SetCurrentPosition(position);
    }
    HRESULT STDMETHODCALLTYPE SetFormat(LPCWAVEFORMATEX format) override { return real->SetFormat(format); }
    HRESULT STDMETHODCALLTYPE SetVolume(LONG volume) override { return real->SetVolume(volume); }
    HRESULT STDMETHODCALLTYPE SetPan(LONG pan) override { return real->SetPan(pan); }
    HRESULT STDMETHODCALLTYPE SetFrequency(DWORD frequency) override { return real->SetFrequency(frequency); }
    HRESULT STDMETHODCALLTYPE Stop() override
    {
        HRESULT hr = real->Stop();
        Record(SoundOp::Stop, {number}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID audio1, DWORD bytes1, LPVOID audio2, DWORD bytes2) override
    {
        // The copy is taken before the real Unlock, after which the memory may no longer be read.
        // Number 0 is left out because failed requests carry it too and would be found instead.
        // The first region is copied, a null one giving empty contents, and a later Unlock
        // replaces what an earlier one left.
        if (keepRequests && number != 0)
            if (SoundWatchRequest* request = KeptRequest(number)) {
                request->unlocked = true;
                const auto* bytes = static_cast<const uint8_t*>(audio1);
                request->contents.assign(bytes, bytes ? bytes + bytes1 : bytes);
            }
        HRESULT hr = real->Unlock(audio1, bytes1, audio2, bytes2);
        Record(SoundOp::Unlock, {number, bytes1, bytes2}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Restore() override { return real->Restore(); }
};

// The module may hand back only buffers it got from us.
IDirectSoundBuffer* Unwrap(IDirectSoundBuffer* buffer)
{
    // The cast is only a guess until the set confirms it, so wrap is compared as a pointer and not
    // followed before that. Null and unknown pointers go on unchanged.
    auto* wrap = static_cast<BufferWrap*>(buffer);
    return liveBuffers.count(wrap) ? wrap->real : buffer;
}

// Counts in the host, so numbers start at 1 for each host and are not used again after a release.
// 0 means that no host was active.
uint32_t NextBufferNumber()
{
    PanelHost* host = PanelHostActive();
    return host ? static_cast<uint32_t>(++host->buffersCreated) : 0;
}

// Stands in for the DirectSound device with the same reference counting as BufferWrap. Its main
// task is that buffers created or duplicated through it come back wrapped.
struct DeviceWrap final : IDirectSound {
    IDirectSound* real;
    ULONG refs = 1;

    explicit DeviceWrap(IDirectSound* device) : real(device)
    {
        if (PanelHost* host = PanelHostActive())
            ++host->liveDevices;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDirectSound)) {
            AddRef();
            *out = this;
            return S_OK;
        }
        // As with buffers, an interface other than these two is the real device's own and goes
        // unrecorded.
        return real->QueryInterface(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        ULONG left = --refs;
        if (left == 0) {
            real->Release();
            if (PanelHost* host = PanelHostActive())
                --host->liveDevices;
            Record(SoundOp::ReleaseDevice, {}, S_OK);
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE CreateSoundBuffer(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER out,
                                                IUnknown* outer) override
    {
        // The real pointer lands in a local, so the module sees only the wrapper. A null out is
        // passed on as null, which leaves the real call to answer it; on failure *out receives the
        // null left in buffer.
        IDirectSoundBuffer* buffer = nullptr;
        HRESULT hr = real->CreateSoundBuffer(description, out ? &buffer : nullptr, outer);
        uint32_t number = 0;
        if (SUCCEEDED(hr) && buffer) {
            number = NextBufferNumber();
            *out = new BufferWrap(buffer, number);
        } else if (out) {
            *out = buffer;
        }
        const WAVEFORMATEX* format = description ? description->lpwfxFormat : nullptr;
        // Failed requests are kept as well, with their result and number 0.
        if (keepRequests) {
            SoundWatchRequest request;
            request.result = static_cast<uint32_t>(hr);
            request.number = number;
            if (description) {
                request.flags = description->dwFlags;
                request.bytes = description->dwBufferBytes;
            }
            if (format) {
                const auto* bytes = reinterpret_cast<const uint8_t*>(format);
                request.format.assign(bytes, bytes + sizeof(WAVEFORMATEX) + format->cbSize);
            }
            requests.push_back(std::move(request));
        }
        // Seven values, the buffer number last, as SoundCallText reads them. A missing description
        // or format counts as zeros: a primary buffer, which has no format, shows format 0, 0
        // channels, 0 Hz and 0 bits.
        Record(SoundOp::CreateSoundBuffer,
               {description ? static_cast<uint32_t>(description->dwFlags) : 0,
                description ? static_cast<uint32_t>(description->dwBufferBytes) : 0,
                format ? format->wFormatTag : 0u, format ? format->nChannels : 0u,
                format ? static_cast<uint32_t>(format->nSamplesPerSec) : 0, format ? format->wBitsPerSample : 0u,
                number},
               hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDSCAPS caps) override { return real->GetCaps(caps); }
    HRESULT STDMETHODCALLTYPE DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER original, LPLPDIRECTSOUNDBUFFER out) override
    {
        IDirectSoundBuffer* buffer = nullptr;
        // DirectSound knows only its own objects, so the wrapper is exchanged for the real buffer
        // first. The copy takes a number but leaves no record of its creation: create, duplicate,
        // create gives the buffers 1, 2 and 3, and only 1 and 3 appear in CreateSoundBuffer
        // records.
        HRESULT hr = real->DuplicateSoundBuffer(Unwrap(original), out ? &buffer : nullptr);
        if (SUCCEEDED(hr) && buffer)
            *out = new BufferWrap(buffer, NextBufferNumber());
        else if (out)
            *out = buffer;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD level) override
    {
        HRESULT hr = real->SetCooperativeLevel(window, level);
        Record(SoundOp::SetCooperativeLevel, {Word(window), level}, hr);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Compact() override { return real->Compact(); }
    HRESULT STDMETHODCALLTYPE GetSpeakerConfig(LPDWORD config) override { return real->GetSpeakerConfig(config); }
    HRESULT STDMETHODCALLTYPE SetSpeakerConfig(DWORD config) override { return real->SetSpeakerConfig(config); }
    HRESULT STDMETHODCALLTYPE Initialize(LPCGUID) override { return DSERR_ALREADYINITIALIZED; }
};

// Takes the place of the module's DirectSoundCreate import. Wrapping the device here is what
// brings all later buffers under the watch, as they are made through it.
HRESULT WINAPI WatchedDirectSoundCreate(LPCGUID guid, LPDIRECTSOUND* out, LPUNKNOWN outer)
{
    IDirectSound* device = nullptr;
    HRESULT hr = realDirectSoundCreate(guid, out ? &device : nullptr, outer);
    if (SUCCEEDED(hr) && device)
        *out = new DeviceWrap(device);
    else if (out)
        *out = device;
    Record(SoundOp::DirectSoundCreate, {}, hr);
    return hr;
}

using MmioOpenProc = HMMIO(WINAPI*)(LPSTR, LPMMIOINFO, DWORD);
MmioOpenProc realMmioOpen = nullptr;

// Records after the real call, to know whether the open succeeded. A null name is logged as empty,
// because a std::string must not be built from null.
HMMIO WINAPI WatchedMmioOpen(LPSTR name, LPMMIOINFO info, DWORD flags)
{
    HMMIO file = realMmioOpen(name, info, flags);
    if (PanelHost* host = PanelHostActive())
        host->fileOpens.push_back({name ? name : "", host->currentUpdate, file != nullptr});
    return file;
}

}  // namespace

// Load does not call this; a program that wants fileOpens filled calls it after each Load, since a
// newly loaded module has its original imports again. False when winmm is not loaded or the module
// does not import mmioOpenA.
bool SoundWatchFileOpens(HMODULE module)
{
    // The module's own import has loaded winmm; the host does not link it.
    HMODULE winmm = GetModuleHandleA("winmm.dll");
    if (!winmm)
        return false;
    auto target = reinterpret_cast<uintptr_t>(GetProcAddress(winmm, "mmioOpenA"));
    if (!target)
        return false;
    realMmioOpen = reinterpret_cast<MmioOpenProc>(target);
    return HostRedirectImport(module, target, reinterpret_cast<uintptr_t>(&WatchedMmioOpen));
}

// A module that imports DirectSoundCreate has brought dsound.dll in by the time it is loaded, so a
// missing dsound.dll means there is nothing to watch.
bool SoundWatchModule(HMODULE module)
{
    HMODULE dsound = GetModuleHandleA("dsound.dll");
    if (!dsound)
        return false;
    auto target = reinterpret_cast<uintptr_t>(GetProcAddress(dsound, "DirectSoundCreate"));
    if (!target)
        return false;
    realDirectSoundCreate = reinterpret_cast<DirectSoundCreateProc>(target);

    return HostRedirectImport(module, target, reinterpret_cast<uintptr_t>(&WatchedDirectSoundCreate));
}

// Puts replacement in every import slot of this one module that holds target. The host and other
// libraries go on calling the real function. A second call for the same target finds no slot left
// and returns false.
bool HostRedirectImport(HMODULE module, uintptr_t target, uintptr_t replacement)
{
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return false;
    // Compares resolved addresses, so imports by name and by ordinal both count.
    bool redirected = false;
    // The descriptor list ends at a zero Name. FirstThunk leads to the slots that the loader
    // filled with addresses, ending at a zero slot.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name; ++d) {
        for (auto* slot = reinterpret_cast<uintptr_t*>(base + d->FirstThunk); *slot; ++slot) {
            if (*slot != target)
                continue;
            DWORD old;
            // The slots may lie in a read-only page, so it is opened for the one write and then
            // given its old protection back. VirtualProtect fails without a place for the previous
            // value, hence &old in the second call too.
            VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
            *slot = replacement;
            VirtualProtect(slot, sizeof *slot, old, &old);
            redirected = true;
        }
    }
    return redirected;
}

// Asks the real buffers, so that the host's polling does not show up among the module's GetStatus
// calls. A looping buffer reports 5, playing (1) plus looping (4), and so counts until it is
// stopped; callers that wait on this need a time limit.
bool SoundWatchPlaying()
{
    for (BufferWrap* wrap : liveBuffers) {
        DWORD status = 0;
        if (SUCCEEDED(wrap->real->GetStatus(&status)) && (status & DSBSTATUS_PLAYING))
            return true;
    }
    return false;
}

// Switching off also discards what was kept; switching on leaves the list as it is.
void SoundWatchKeepRequests(bool keep)
{
    keepRequests = keep;
    if (!keep)
        requests.clear();
}

// Hands the list over and leaves an empty one, with keeping still on. An Unlock that comes later
// no longer finds its request, so take them after the module has filled its buffers.
std::vector<SoundWatchRequest> SoundWatchTakeRequests()
{
    std::vector<SoundWatchRequest> taken;
    taken.swap(requests);
    return taken;
}
