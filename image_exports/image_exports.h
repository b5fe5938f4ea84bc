// Reads the export directory of a 32-bit image the loader has mapped, every
// address in it checked against the image first: a damaged module (a bad
// download, a disk error) is told apart from a good one and never read
// outside its bounds. It uses no heap, no C runtime and no loader lock, so
// that a crash report can use it on a damaged process too.
#pragma once

#include <windows.h>

enum class ImageExportsFound {
    TABLE,    // a table whose every entry lies inside the image (its name may not)
    NONE,     // an intact image that exports nothing
    DAMAGED,  // headers or table point outside the image
};

// What lies outside the image when it is DAMAGED.
enum class ImageDamage {
    NONE,
    NO_MZ_HEADER,
    PE_HEADER_OUTSIDE,      // outside the headers
    NO_PE32_HEADER,
    DIRECTORY_OUTSIDE,
    FUNCTIONS_OUTSIDE,      // the table of exported functions
    NAMES_OUTSIDE,          // the table of export names
    ORDINALS_OUTSIDE,       // the table of export ordinals
    FUNCTION_OUTSIDE,       // an exported function
    NAME_OUTSIDE,           // an export name
    NAME_LEADS_NOWHERE,     // an export name whose ordinal is past the functions
    NOT_MAPPED,             // not a module the loader mapped
};

// An export directory read back; the pointers are into the image.
struct ImageExports {
    const BYTE* base;
    const IMAGE_NT_HEADERS32* headers;  // null when they are damaged
    DWORD imageBytes;
    const IMAGE_EXPORT_DIRECTORY* directory;
    const char* name;         // the name the directory gives the image; null when it lies outside
    const DWORD* functions;   // RVAs, by ordinal less the ordinal base
    const DWORD* names;       // RVAs of the names, in the names' order
    const WORD* nameOrdinals; // for each name, its index into functions
    DWORD functionCount;
    DWORD nameCount;
    DWORD directorySpan;      // bytes the directory entry claims, forwarders' strings among them
    ImageDamage damage;       // what lies outside the image, when DAMAGED
};

// Reads the exports of an image of viewBytes readable bytes at base, laid
// out as the loader maps it (an RVA is an offset from base).
ImageExportsFound ImageExportsRead(const void* base, DWORD viewBytes, ImageExports* exports);

// The same for an image the loader mapped (a module handle): its headers are
// read within their own mapped pages, its tables within SizeOfImage.
ImageExportsFound ImageExportsOfModule(const void* module, ImageExports* exports);

// The damage in English, for a developer's log (a program's own words may
// say it otherwise); null for NONE.
const char* ImageDamageText(ImageDamage damage);

// The RVA that the export called name leads to, or 0 when there is none.
// A forwarded export (one that names another DLL's) leads nowhere in this
// image and counts as none.
DWORD ImageExportRva(const ImageExports& exports, const char* name);
