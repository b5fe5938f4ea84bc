// Stand-ins for DirectSound's device and buffer: every call the sound cue
// makes is written to one shared log, and the device's answers can be chosen,
// so that the exact requests and the paths after a refusal can be checked.
// Put a FakeDirectSound's address in `device` directly; neither object is
// freed by Release, which is only logged.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

// The device and its single buffer append to one list in call order, so a test can compare a whole
// sequence across both objects. CreateSoundBuffer records the request, fills the buffer's memory
// and hands the buffer out; Lock then exposes that memory, and the test reads it back to see what
// was written. Calls are logged before their answer is chosen, so refused ones appear too. Methods
// without a chosen answer log an "unexpected" line and return E_NOTIMPL, while QueryInterface and
// AddRef leave no trace.
class FakeDirectSoundBuffer : public IDirectSoundBuffer {
public:
    explicit FakeDirectSoundBuffer(CallLog* log) : log_(log) {}

    // Answers, set by the test before the call.
    HRESULT lockResult = DS_OK;
    // The region pointer is still the start of memory; only its length becomes 0.
    bool grantNothing = false;      // Lock succeeds with an empty first region
    HRESULT getStatusResult = DS_OK;
    DWORD statusWord = 0;           // what a successful GetStatus reports
    HRESULT setPositionResult = DS_OK;

    // The buffer's bytes: what CreateSoundBuffer made, unfilled.
    static constexpr BYTE UNFILLED = 0xCD;
    // Release leaves these bytes alone, so they can be inspected until the next successful
    // creation replaces them.
    std::vector<BYTE> memory;

    STDMETHOD(QueryInterface)(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // No count is kept: the result is a constant, and Release answers 0 however many references
    // were taken.
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override
    {
        Log("buffer Release");
        return 0;
    }
    STDMETHOD(GetCaps)(LPDSBCAPS) override { return Unexpected("GetCaps"); }
    STDMETHOD(GetCurrentPosition)(LPDWORD, LPDWORD) override { return Unexpected("GetCurrentPosition"); }
    STDMETHOD(GetFormat)(LPWAVEFORMATEX, DWORD, LPDWORD) override { return Unexpected("GetFormat"); }
    STDMETHOD(GetVolume)(LPLONG) override { return Unexpected("GetVolume"); }
    STDMETHOD(GetPan)(LPLONG) override { return Unexpected("GetPan"); }
    STDMETHOD(GetFrequency)(LPDWORD) override { return Unexpected("GetFrequency"); }
    STDMETHOD(GetStatus)(LPDWORD status) override
    {
        Log("GetStatus");
        // On failure the caller's word stays untouched, so code that reads it without checking the
        // result sees its own old value.
        if (getStatusResult == DS_OK)
            *status = statusWord;
        return getStatusResult;
    }
    STDMETHOD(Initialize)(LPDIRECTSOUND, LPCDSBUFFERDESC) override { return Unexpected("Initialize"); }
    STDMETHOD(Lock)(DWORD offset, DWORD bytes, LPVOID* region1, LPDWORD length1, LPVOID* region2,
                    LPDWORD length2, DWORD flags) override
    {
        Log("Lock(" + std::to_string(offset) + "," + std::to_string(bytes) + "," + std::to_string(flags) + ")");
        // A refusal returns before any output is written. A granted lock covers all of memory
        // whatever offset and size were asked for; those show only in the log.
        if (lockResult != DS_OK)
            return lockResult;
        *region1 = memory.data();
        *length1 = grantNothing ? 0 : DWORD(memory.size());
        // The second region is optional and a caller may pass null for it. When given, it comes
        // back null with length 0, as the first region already covers the whole buffer.
        if (region2 != nullptr)
            *region2 = nullptr;
        if (length2 != nullptr)
            *length2 = 0;
        return DS_OK;
    }
    STDMETHOD(Play)(DWORD reserved, DWORD priority, DWORD flags) override
    {
        Log("Play(" + std::to_string(reserved) + "," + std::to_string(priority) + "," + std::to_string(flags) + ")");
        return DS_OK;
    }
    STDMETHOD(SetCurrentPosition)(DWORD position) override
    {
        Log("SetCurrentPosition(" + std::to_string(position) + ")");
        return setPositionResult;
    }
    STDMETHOD(SetFormat)(LPCWAVEFORMATEX) override { return Unexpected("SetFormat"); }
    STDMETHOD(SetVolume)(LONG) override { return Unexpected("SetVolume"); }
    STDMETHOD(SetPan)(LONG) override { return Unexpected("SetPan"); }
    STDMETHOD(SetFrequency)(DWORD) override { return Unexpected("SetFrequency"); }
    STDMETHOD(Stop)() override { return Unexpected("Stop"); }
    STDMETHOD(Unlock)(LPVOID region1, DWORD length1, LPVOID region2, DWORD length2) override
    {
        // Names the first region by what it is, so the log stays readable.
        const std::string first = region1 == memory.data() ? "region" : "other";
        const std::string second = region2 == nullptr ? "null" : "other";
        // Unlocking a whole 30870-byte region with no second one logs
        // "Unlock(region,30870,null,0)".
        Log("Unlock(" + first + "," + std::to_string(length1) + "," + second + "," + std::to_string(length2) + ")");
        return DS_OK;
    }
    STDMETHOD(Restore)() override { return Unexpected("Restore"); }

private:
    void Log(const std::string& call) { log_->push_back(call); }
    HRESULT Unexpected(const char* name)
    {
        Log(std::string("unexpected ") + name);
        return E_NOTIMPL;
    }

    // Not owned: the log must outlive this buffer.
    CallLog* log_;
};

class FakeDirectSound : public IDirectSound {
public:
    // The buffer keeps the address of this object's own log, so a copied device would have a
    // buffer still writing to the original's log.
    FakeDirectSound() : buffer(&calls) {}

    CallLog calls;
    // Repeated creations hand out this same object, so its answers carry over from one to the
    // next.
    FakeDirectSoundBuffer buffer;   // handed out by a successful CreateSoundBuffer

    // Answers and records of CreateSoundBuffer.
    HRESULT createResult = DS_OK;
    // A shallow copy: its lpwfxFormat still points at the caller's record, which may be gone after
    // the call. Read requestedFormat instead.
    DSBUFFERDESC requested = {};
    std::vector<BYTE> requestedFormat;  // the format record, copied at the call
    // Starts as a non-null marker, so a null passed by the caller can be told from no call at all.
    IUnknown* requestedOuter = reinterpret_cast<IUnknown*>(1);

    STDMETHOD(QueryInterface)(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHOD_(ULONG, AddRef)() override { return 2; }
    STDMETHOD_(ULONG, Release)() override
    {
        calls.push_back("device Release");
        return 0;
    }
    STDMETHOD(CreateSoundBuffer)(LPCDSBUFFERDESC description, LPLPDIRECTSOUNDBUFFER created, IUnknown* outer) override
    {
        calls.push_back("CreateSoundBuffer");
        requested = *description;
        requestedOuter = outer;
        const auto* format = reinterpret_cast<const BYTE*>(description->lpwfxFormat);
        // The record is the fixed structure plus the cbSize extra bytes that follow it: 18 bytes
        // when cbSize is 0, 40 when it is 22. The caller's record must therefore really hold
        // cbSize.
        requestedFormat.assign(format, format + sizeof(WAVEFORMATEX) + description->lpwfxFormat->cbSize);
        // The request is already recorded here, so it can be checked after a refusal too; the
        // caller's pointer and the buffer's memory stay as they were.
        if (createResult != DS_OK)
            return createResult;
        // Refilling every byte with the marker wipes the previous sound, so bytes the caller fails
        // to write stand out. Region pointers from earlier locks may no longer be valid.
        buffer.memory.assign(description->dwBufferBytes, FakeDirectSoundBuffer::UNFILLED);
        *created = &buffer;
        return DS_OK;
    }
    STDMETHOD(GetCaps)(LPDSCAPS) override { return Unexpected("GetCaps"); }
    STDMETHOD(DuplicateSoundBuffer)(LPDIRECTSOUNDBUFFER, LPLPDIRECTSOUNDBUFFER) override
    {
        return Unexpected("DuplicateSoundBuffer");
    }
    STDMETHOD(SetCooperativeLevel)(HWND, DWORD) override { return Unexpected("SetCooperativeLevel"); }
    STDMETHOD(Compact)() override { return Unexpected("Compact"); }
    STDMETHOD(GetSpeakerConfig)(LPDWORD) override { return Unexpected("GetSpeakerConfig"); }
    STDMETHOD(SetSpeakerConfig)(DWORD) override { return Unexpected("SetSpeakerConfig"); }
    STDMETHOD(Initialize)(LPCGUID) override { return Unexpected("Initialize"); }

private:
    HRESULT Unexpected(const char* name)
    {
        calls.push_back(std::string("unexpected ") + name);
        return E_NOTIMPL;
    }
};
