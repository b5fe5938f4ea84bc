// Counts the calls this program's own code makes to the system functions
// that open a file or run a codec, through the program's import table: a
// seam that counts what the setup program's work does without a counter in
// the work. Calls the system DLLs make among themselves (mmioOpenA's own
// CreateFileA) go through their own tables and are not counted.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <cstring>

struct ImportCounts {
    long fileOpens = 0;        // CreateFileA and mmioOpenA
    long codecStreams = 0;     // acmStreamOpen: one decode each
    long codecPieces = 0;      // acmStreamConvert: the pieces of those decodes
};

namespace import_counts {

inline ImportCounts counted;

// The slot of function in the import table of this program, for the DLL
// named dll; nullptr when the program does not import it.
inline void** Slot(const char* dll, const char* function)
{
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    // A program may import one DLL in several descriptors: every one is looked at.
    for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0; ++d) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0 || d->OriginalFirstThunk == 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Puts with into the slot and returns what it held; nullptr when there is no slot.
inline void* Swap(void** slot, void* with)
{
    if (slot == nullptr)
        return nullptr;
    DWORD was = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &was);
    void* old = *slot;
    *slot = with;
    VirtualProtect(slot, sizeof *slot, was, &was);
    return old;
}

using CreateFileAProc = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
using MmioOpenAProc = HMMIO(WINAPI*)(LPSTR, LPMMIOINFO, DWORD);
using AcmStreamOpenProc = MMRESULT(WINAPI*)(LPHACMSTREAM, HACMDRIVER, LPWAVEFORMATEX, LPWAVEFORMATEX, LPWAVEFILTER,
                                            DWORD_PTR, DWORD_PTR, DWORD);
using AcmStreamConvertProc = MMRESULT(WINAPI*)(HACMSTREAM, LPACMSTREAMHEADER, DWORD);

inline CreateFileAProc realCreateFileA = nullptr;
inline MmioOpenAProc realMmioOpenA = nullptr;
inline AcmStreamOpenProc realAcmStreamOpen = nullptr;
inline AcmStreamConvertProc realAcmStreamConvert = nullptr;

inline HANDLE WINAPI CountedCreateFileA(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                        DWORD how, DWORD flags, HANDLE model)
{
    ++counted.fileOpens;
    return realCreateFileA(name, access, share, security, how, flags, model);
}

inline HMMIO WINAPI CountedMmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags)
{
    ++counted.fileOpens;
    return realMmioOpenA(name, info, flags);
}

inline MMRESULT WINAPI CountedAcmStreamOpen(LPHACMSTREAM stream, HACMDRIVER driver, LPWAVEFORMATEX source,
                                            LPWAVEFORMATEX destination, LPWAVEFILTER filter, DWORD_PTR callback,
                                            DWORD_PTR instance, DWORD flags)
{
    ++counted.codecStreams;
    return realAcmStreamOpen(stream, driver, source, destination, filter, callback, instance, flags);
}

inline MMRESULT WINAPI CountedAcmStreamConvert(HACMSTREAM stream, LPACMSTREAMHEADER header, DWORD flags)
{
    ++counted.codecPieces;
    return realAcmStreamConvert(stream, header, flags);
}

}  // namespace import_counts

// While one stands, the calls are counted; Taken() says how many since it
// was made. False from Installed() when a function was not found in the
// import table (a count of it would read 0 whatever happened).
class CountImports {
public:
    CountImports()
    {
        using namespace import_counts;
        counted = {};
        realCreateFileA = reinterpret_cast<CreateFileAProc>(
            Swap(Slot("kernel32.dll", "CreateFileA"), reinterpret_cast<void*>(&CountedCreateFileA)));
        realMmioOpenA = reinterpret_cast<MmioOpenAProc>(
            Swap(Slot("winmm.dll", "mmioOpenA"), reinterpret_cast<void*>(&CountedMmioOpenA)));
        realAcmStreamOpen = reinterpret_cast<AcmStreamOpenProc>(
            Swap(Slot("msacm32.dll", "acmStreamOpen"), reinterpret_cast<void*>(&CountedAcmStreamOpen)));
        realAcmStreamConvert = reinterpret_cast<AcmStreamConvertProc>(
            Swap(Slot("msacm32.dll", "acmStreamConvert"), reinterpret_cast<void*>(&CountedAcmStreamConvert)));
    }
    ~CountImports()
    {
        using namespace import_counts;
        Swap(Slot("kernel32.dll", "CreateFileA"), reinterpret_cast<void*>(realCreateFileA));
        Swap(Slot("winmm.dll", "mmioOpenA"), reinterpret_cast<void*>(realMmioOpenA));
        Swap(Slot("msacm32.dll", "acmStreamOpen"), reinterpret_cast<void*>(realAcmStreamOpen));
        Swap(Slot("msacm32.dll", "acmStreamConvert"), reinterpret_cast<void*>(realAcmStreamConvert));
    }
    CountImports(const CountImports&) = delete;
    CountImports& operator=(const CountImports&) = delete;

    bool Installed() const
    {
        using namespace import_counts;
        return realCreateFileA && realMmioOpenA && realAcmStreamOpen && realAcmStreamConvert;
    }
    // The counts since it was made, and from here on counts anew.
    ImportCounts Taken() const
    {
        const ImportCounts taken = import_counts::counted;
        import_counts::counted = {};
        return taken;
    }
};
