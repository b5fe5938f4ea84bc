// The version resource of a module file: mapped as an image without running
// any of its code or loading what it imports, found with the system's own
// resource lookup, and read only where the image holds it, since a damaged
// or foreign file may say anything about its own resources.
#include "setup/work/module_version.h"

#include "setup_version.h"

#include <windows.h>

#include <cstring>

namespace {

// The version resource's fixed part, after its header and key.
constexpr size_t FIXED_AT = 40;  // 3 words, L"VS_VERSION_INFO" with its end, aligned to 4
constexpr DWORD FIXED_SIGNATURE = 0xFEEF04BD;

bool InImage(HMODULE module, const BYTE* data, DWORD size)
{
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    const DWORD imageSize = nt->OptionalHeader.SizeOfImage;
    return data >= base && size <= imageSize && DWORD(data - base) <= imageSize - size;
}

bool ReadFixedVersion(const BYTE* data, DWORD size, ModuleVersion* version)
{
    static const wchar_t KEY[] = L"VS_VERSION_INFO";
    if (size < FIXED_AT + sizeof(VS_FIXEDFILEINFO))
        return false;
    WORD length = 0;
    WORD valueLength = 0;
    std::memcpy(&length, data, sizeof length);
    std::memcpy(&valueLength, data + 2, sizeof valueLength);
    if (length > size || length < FIXED_AT + sizeof(VS_FIXEDFILEINFO) || valueLength < sizeof(VS_FIXEDFILEINFO) ||
        std::memcmp(data + 6, KEY, sizeof KEY) != 0)
        return false;
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, data + FIXED_AT, sizeof fixed);
    if (fixed.dwSignature != FIXED_SIGNATURE)
        return false;
    *version = {{HIWORD(fixed.dwFileVersionMS), LOWORD(fixed.dwFileVersionMS), HIWORD(fixed.dwFileVersionLS),
                 LOWORD(fixed.dwFileVersionLS)}};
    return true;
}

} // namespace

bool ReadModuleVersion(const std::string& path, ModuleVersion* version)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (module == nullptr)
        return false;
    bool read = false;
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16));  // RT_VERSION
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD size = found ? SizeofResource(module, found) : 0;
    if (data != nullptr && InImage(module, data, size))
        read = ReadFixedVersion(data, size, version);
    FreeLibrary(module);
    return read;
}

ModuleVersion ThisRelease()
{
    return {{RELEASE_VERSION}};
}

std::string VersionText(const ModuleVersion& version)
{
    return std::to_string(version.part[0]) + "." + std::to_string(version.part[1]) + "." +
           std::to_string(version.part[2]) + "." + std::to_string(version.part[3]);
}

int CompareVersions(const ModuleVersion& a, const ModuleVersion& b)
{
    for (int i = 0; i < 4; ++i)
        if (a.part[i] != b.part[i])
            return a.part[i] < b.part[i] ? -1 : 1;
    return 0;
}
