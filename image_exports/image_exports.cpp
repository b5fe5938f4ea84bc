// The export directory reader: the headers first, then the directory, its
// name, its three tables and every name and function they hold, each checked
// to lie inside the image before it is read.
#include "image_exports/image_exports.h"

namespace {

// Whether bytes at rva lie inside an image of size bytes, without overflow.
bool Inside(DWORD size, DWORD rva, DWORD bytes)
{
    return rva <= size && bytes <= size - rva;
}

// Whether count items of itemBytes each at rva lie inside the image.
bool TableInside(DWORD size, DWORD rva, DWORD count, DWORD itemBytes)
{
    return count <= size / itemBytes && Inside(size, rva, count * itemBytes);
}

// Whether a NUL ends the string at rva before the image does.
bool StringInside(const BYTE* base, DWORD size, DWORD rva)
{
    if (rva >= size)
        return false;
    for (DWORD at = rva; at < size; ++at)
        if (base[at] == 0)
            return true;
    return false;
}

ImageExportsFound Damaged(ImageExports* exports, ImageDamage damage)
{
    exports->damage = damage;
    return ImageExportsFound::DAMAGED;
}

// The export data directory of the image's headers, which must lie within
// headerBytes; null with the damage named when they do not.
const IMAGE_DATA_DIRECTORY* ExportEntry(const BYTE* base, DWORD headerBytes, const IMAGE_NT_HEADERS32** headers,
                                        ImageDamage* damage)
{
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (!Inside(headerBytes, 0, sizeof *dos) || dos->e_magic != IMAGE_DOS_SIGNATURE) {
        *damage = ImageDamage::NO_MZ_HEADER;
        return nullptr;
    }
    const DWORD ntAt = static_cast<DWORD>(dos->e_lfanew);
    if (!Inside(headerBytes, ntAt, sizeof(IMAGE_NT_HEADERS32))) {
        *damage = ImageDamage::PE_HEADER_OUTSIDE;
        return nullptr;
    }
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + ntAt);
    if (nt->Signature != IMAGE_NT_SIGNATURE || nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        *damage = ImageDamage::NO_PE32_HEADER;
        return nullptr;
    }
    *headers = nt;
    static constexpr IMAGE_DATA_DIRECTORY NO_EXPORTS = {};
    if (nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
        return &NO_EXPORTS;
    return &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
}

// The directory and its tables, within an image of exports->imageBytes.
ImageExportsFound ReadDirectory(const IMAGE_DATA_DIRECTORY& entry, ImageExports* exports)
{
    const BYTE* base = exports->base;
    const DWORD size = exports->imageBytes;
    if (entry.VirtualAddress == 0)
        return ImageExportsFound::NONE;
    if (!Inside(size, entry.VirtualAddress, sizeof(IMAGE_EXPORT_DIRECTORY)))
        return Damaged(exports, ImageDamage::DIRECTORY_OUTSIDE);
    const auto* directory = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
    if (!TableInside(size, directory->AddressOfFunctions, directory->NumberOfFunctions, sizeof(DWORD)))
        return Damaged(exports, ImageDamage::FUNCTIONS_OUTSIDE);
    if (!TableInside(size, directory->AddressOfNames, directory->NumberOfNames, sizeof(DWORD)))
        return Damaged(exports, ImageDamage::NAMES_OUTSIDE);
    if (!TableInside(size, directory->AddressOfNameOrdinals, directory->NumberOfNames, sizeof(WORD)))
        return Damaged(exports, ImageDamage::ORDINALS_OUTSIDE);

    const auto* functions = reinterpret_cast<const DWORD*>(base + directory->AddressOfFunctions);
    const auto* names = reinterpret_cast<const DWORD*>(base + directory->AddressOfNames);
    const auto* ordinals = reinterpret_cast<const WORD*>(base + directory->AddressOfNameOrdinals);
    for (DWORD i = 0; i < directory->NumberOfFunctions; ++i)
        if (functions[i] >= size)  // 0 is an unused ordinal
            return Damaged(exports, ImageDamage::FUNCTION_OUTSIDE);
    for (DWORD i = 0; i < directory->NumberOfNames; ++i) {
        if (!StringInside(base, size, names[i]))
            return Damaged(exports, ImageDamage::NAME_OUTSIDE);
        if (ordinals[i] >= directory->NumberOfFunctions)
            return Damaged(exports, ImageDamage::NAME_LEADS_NOWHERE);
    }
    exports->directory = directory;
    // The loader never reads the name: a damaged one leaves the table usable.
    if (StringInside(base, size, directory->Name))
        exports->name = reinterpret_cast<const char*>(base + directory->Name);
    exports->functions = functions;
    exports->names = names;
    exports->nameOrdinals = ordinals;
    exports->functionCount = directory->NumberOfFunctions;
    exports->nameCount = directory->NumberOfNames;
    exports->directorySpan = entry.Size;
    return ImageExportsFound::TABLE;
}

ImageExportsFound Read(const void* image, DWORD headerBytes, DWORD viewBytes, ImageExports* exports)
{
    *exports = {};
    exports->base = static_cast<const BYTE*>(image);
    const IMAGE_DATA_DIRECTORY* entry = ExportEntry(exports->base, headerBytes, &exports->headers, &exports->damage);
    if (entry == nullptr)
        return ImageExportsFound::DAMAGED;
    const DWORD imageBytes = exports->headers->OptionalHeader.SizeOfImage;
    exports->imageBytes = imageBytes < viewBytes ? imageBytes : viewBytes;
    return ReadDirectory(*entry, exports);
}

bool SameName(const char* a, const char* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

}  // namespace

const char* ImageDamageText(ImageDamage damage)
{
    switch (damage) {
    case ImageDamage::NONE: break;
    case ImageDamage::NO_MZ_HEADER: return "no MZ header";
    case ImageDamage::PE_HEADER_OUTSIDE: return "the PE header lies outside the headers";
    case ImageDamage::NO_PE32_HEADER: return "no 32-bit PE header";
    case ImageDamage::DIRECTORY_OUTSIDE: return "the export directory lies outside the module";
    case ImageDamage::FUNCTIONS_OUTSIDE: return "the table of exported functions lies outside the module";
    case ImageDamage::NAMES_OUTSIDE: return "the table of export names lies outside the module";
    case ImageDamage::ORDINALS_OUTSIDE: return "the table of export ordinals lies outside the module";
    case ImageDamage::FUNCTION_OUTSIDE: return "an exported function lies outside the module";
    case ImageDamage::NAME_OUTSIDE: return "an export name lies outside the module";
    case ImageDamage::NAME_LEADS_NOWHERE: return "an export name leads to no function";
    case ImageDamage::NOT_MAPPED: return "not a mapped module";
    }
    return nullptr;
}

ImageExportsFound ImageExportsRead(const void* base, DWORD viewBytes, ImageExports* exports)
{
    return Read(base, viewBytes, viewBytes, exports);
}

ImageExportsFound ImageExportsOfModule(const void* module, ImageExports* exports)
{
    // The loader maps the headers as one region of their own pages.
    MEMORY_BASIC_INFORMATION region;
    if (module == nullptr || VirtualQuery(module, &region, sizeof region) != sizeof region ||
        region.State != MEM_COMMIT || region.BaseAddress != module) {
        *exports = {};
        return Damaged(exports, ImageDamage::NOT_MAPPED);
    }
    return Read(module, static_cast<DWORD>(region.RegionSize), 0xFFFFFFFF, exports);
}

DWORD ImageExportRva(const ImageExports& exports, const char* name)
{
    if (exports.directory == nullptr)
        return 0;
    const DWORD tableStart = static_cast<DWORD>(reinterpret_cast<const BYTE*>(exports.directory) - exports.base);
    for (DWORD i = 0; i < exports.nameCount; ++i) {
        if (!SameName(reinterpret_cast<const char*>(exports.base + exports.names[i]), name))
            continue;
        const DWORD rva = exports.functions[exports.nameOrdinals[i]];
        // A forwarder's RVA is a "DLL.name" string inside the export directory's own span.
        if (rva >= tableStart && rva - tableStart < exports.directorySpan)
            return 0;
        return rva;
    }
    return 0;
}
