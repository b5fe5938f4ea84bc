// The gauge module check: the file is mapped as an image without running
// any of its code or loading what it imports, and its exports read back.
#include "gauge_file_check.h"

#include "file_replace.h"

#include <windows.h>

#include <cstring>

// Decides whether a file is this gauge, returning true only when it loads as a module, is marked
// as a DLL, exports both ImportTable and Linkage, and carries the expected name in its export
// directory. The tests run from general to particular, and the first that fails sets *problem; on
// success *problem is left as it was.
bool IsTrimGaugeModule(const std::string& path, std::string* problem)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (module == nullptr) {
        // Fetched before the strings below are built, since later calls can overwrite the thread's
        // last error.
        const DWORD error = GetLastError();
        *problem = error == ERROR_BAD_EXE_FORMAT ? std::string("not a 32-bit Windows module")
                                                 : "cannot load it: " + ErrorWords(error);
        return false;
    }
    const auto* base = reinterpret_cast<const unsigned char*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The file is laid out in memory as an image, so the offsets in its headers count from base
    // and can be added to it directly.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& exports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const char* name = "";
    if (exports.VirtualAddress != 0 && exports.Size >= sizeof(IMAGE_EXPORT_DIRECTORY)) {
        const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + exports.VirtualAddress);
        name = reinterpret_cast<const char*>(base + directory->Name);
    }
    const bool dll = (nt->FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
    const bool records = GetProcAddress(module, "ImportTable") != nullptr && GetProcAddress(module, "Linkage") != nullptr;
    const bool ours = lstrcmpiA(name, "VELK_Trim_Sound.gau") == 0;
    FreeLibrary(module);
    if (!dll || !records) {
        *problem = "not a gauge module (a gauge exports ImportTable and Linkage)";
        return false;
    }
    if (!ours) {
        *problem = std::string("a gauge module, but not this one (it calls itself \"") + name + "\")";
        return false;
    }
    return true;
}
