// The export directory reader on the built module damaged one way at a time
// (copies made at build time by damaged_modules.py), on small images of our
// own at the edges of each bound, and on the system's DLLs, whose lookups it
// must agree with.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "image_exports/image_exports.h"
#include "testrig/built_paths.h"
#include "testrig/file_bytes.h"

namespace {

// Turns the result into a word so that a failed comparison prints something readable. The switch
// has no default, which lets a compiler warn when an enumerator is added without a text.
const char* FoundText(ImageExportsFound found)
{
    switch (found) {
    case ImageExportsFound::TABLE: return "table";
    case ImageExportsFound::NONE: return "none";
    case ImageExportsFound::DAMAGED: return "damaged";
    }
    return "?";
}

// A damaged copy of the module: either the loader maps it, and the reader
// reads the mapped image, or the loader refuses it, and the reader reads the
// file's own bytes. records: ImportTable and Linkage are still found where
// the loader finds them (only the directory's own name is lost).
struct DamagedCase {
    // The name is also the file's name without its extension. A null damage means that the reader
    // must report no text at all: EXPECT_STREQ treats two nulls as equal, but a null and an empty
    // string as different.
    const char* name;
    bool loads;
    ImageExportsFound found;
    const char* damage;
    bool records;
};

// The first five copies are still mapped by the loader and the last four are refused, so both ways
// into the reader are covered. A new copy needs a row here, or the comparison with the folder's
// contents fails.
const DamagedCase DAMAGED_CASES[] = {
    {"export_directory_far_outside", true, ImageExportsFound::DAMAGED, "the export directory lies outside the module",
     false},
    {"export_directory_at_the_end", true, ImageExportsFound::DAMAGED, "the export directory lies outside the module",
     false},
    {"export_name_outside", true, ImageExportsFound::TABLE, nullptr, true},
    {"names_table_outside", true, ImageExportsFound::DAMAGED, "the table of export names lies outside the module",
     false},
    {"no_exports", true, ImageExportsFound::NONE, nullptr, false},
    {"bad_e_lfanew", false, ImageExportsFound::DAMAGED, "the PE header lies outside the headers", false},
    {"truncated", false, ImageExportsFound::DAMAGED, "the export directory lies outside the module", false},
    {"zeros", false, ImageExportsFound::DAMAGED, "no MZ header", false},
    {"random_bytes", false, ImageExportsFound::DAMAGED, "no MZ header", false},
};

std::string DamagedPath(const char* name) { return std::string(DAMAGED_MODULE_DIR) + "/" + name + ".gau"; }

// The loader's answer decides the route: a mapped copy goes through ImageExportsOfModule, a
// refused one through ImageExportsRead on the file's bytes. Both routes end in the same three
// checks.
TEST(DamagedModule, EachIsToldApartWithoutReadingOutsideIt)
{
    for (const DamagedCase& c : DAMAGED_CASES) {
        SCOPED_TRACE(c.name);
        ImageExports exports;
        ImageExportsFound found;
        // With this flag the loader maps the file without calling its entry point or loading what
        // it imports, so no code of a damaged copy runs here.
        HMODULE module = LoadLibraryExA(DamagedPath(c.name).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
        ASSERT_EQ(module != nullptr, c.loads) << "error " << GetLastError();
        if (module != nullptr) {
            found = ImageExportsOfModule(module, &exports);
            for (const char* record : {"ImportTable", "Linkage"}) {
                // The lookup is made whatever the reader found. After NONE or DAMAGED the
                // structure must still be fit to ask, and must answer 0.
                const DWORD rva = ImageExportRva(exports, record);
                if (c.records)
                    EXPECT_EQ(reinterpret_cast<uintptr_t>(module) + rva,
                              reinterpret_cast<uintptr_t>(GetProcAddress(module, record)))
                        << record;
                else
                    EXPECT_EQ(rva, 0u) << record;
            }
            FreeLibrary(module);
        } else {
            // Asked before the file is read, since reading it may change the thread's last error.
            EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_EXE_FORMAT));
            const Bytes file = ReadBytes(DamagedPath(c.name));
            // A missing or empty file must not pass for a damaged one.
            ASSERT_FALSE(file.empty());
            found = ImageExportsRead(file.data(), DWORD(file.size()), &exports);
        }
        EXPECT_STREQ(FoundText(found), FoundText(c.found));
        EXPECT_STREQ(ImageDamageText(exports.damage), c.damage);
        // The module may already have been freed here, so the pointer is only compared with null
        // and not followed.
        EXPECT_EQ(exports.name, nullptr) << "no copy keeps a readable name";
    }
}

// Compares the folder with the table in both directions: a copy without a row fails, and so does a
// row without a copy.
TEST(DamagedModule, TheTableNamesEveryCopyTheMakerWrote)
{
    std::set<std::string> made, named;
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((std::string(DAMAGED_MODULE_DIR) + "/*.gau").c_str(), &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // FindFirstFileA has already filled in the first entry, so the body runs once before the next
    // is asked for. The last four characters, \".gau\", are cut off to match the table's names.
    do
        made.insert(std::string(entry.cFileName, strlen(entry.cFileName) - 4));
    while (FindNextFileA(find, &entry));
    FindClose(find);
    for (const DamagedCase& c : DAMAGED_CASES)
        named.insert(c.name);
    EXPECT_EQ(made, named);
}

// The undamaged module is the reference: its own name is readable, it exports exactly two names,
// and each leads to the address that GetProcAddress gives.
TEST(IntactModule, ReadsItsNameAndRecordsWhereTheLoaderFindsThem)
{
    HMODULE module = LoadLibraryExA(TrimModulePath().c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(module, nullptr);
    ImageExports exports;
    ASSERT_EQ(ImageExportsOfModule(module, &exports), ImageExportsFound::TABLE);
    EXPECT_STREQ(exports.name, "VELK_Trim_Sound.gau");
    EXPECT_EQ(exports.nameCount, 2u);
    const auto base = reinterpret_cast<uintptr_t>(module);
    for (const char* record : {"ImportTable", "Linkage"}) {
        SCOPED_TRACE(record);
        const DWORD rva = ImageExportRva(exports, record);
        ASSERT_NE(rva, 0u);
        EXPECT_EQ(base + rva, reinterpret_cast<uintptr_t>(GetProcAddress(module, record)));
    }
    // A lookup must match the whole name. A shorter or longer text that shares its beginning with
    // an export finds nothing.
    EXPECT_EQ(ImageExportRva(exports, "Import"), 0u);
    EXPECT_EQ(ImageExportRva(exports, "ImportTableX"), 0u);
    // The reader's result refers to the mapped image through its base, so the module is released
    // only after the last lookup.
    FreeLibrary(module);
}

// Every export of the system's DLLs that is not forwarded elsewhere: the
// reader's RVA is where GetProcAddress leads.
TEST(SystemModule, EveryExportAgreesWithTheSystemsLookup)
{
    // These DLLs are loaded normally, and the names to look up come from the reader's own table.
    for (const char* dll : {"kernel32.dll", "msvcrt.dll", "dsound.dll"}) {
        SCOPED_TRACE(dll);
        HMODULE module = LoadLibraryA(dll);
        ASSERT_NE(module, nullptr);
        ImageExports exports;
        ASSERT_EQ(ImageExportsOfModule(module, &exports), ImageExportsFound::TABLE);
        // Case is ignored because a DLL may spell its own name in other letters than the ones it
        // was loaded by.
        EXPECT_EQ(lstrcmpiA(exports.name, dll), 0) << exports.name;
        ASSERT_GT(exports.nameCount, 0u);
        // Counts the exports really compared. Without it, a reader that answered 0 to every name
        // would skip the whole loop body and pass.
        unsigned own = 0;
        for (DWORD i = 0; i < exports.nameCount; ++i) {
            // The names table holds offsets from the image's base, not pointers.
            const char* name = reinterpret_cast<const char*>(exports.base + exports.names[i]);
            const DWORD rva = ImageExportRva(exports, name);
            if (rva == 0)
                continue;  // forwarded: the system's lookup leads into another DLL
            ++own;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(module) + rva, reinterpret_cast<uintptr_t>(GetProcAddress(module, name)))
                << name;
        }
        EXPECT_GT(own, 0u);
    }
}

// A small image of our own, laid out as the loader maps it: headers, then
// an export directory with one function, one name and a forwarder.
constexpr DWORD SMALL_SIZE = 0x400;
// Each value serves both as an RVA and as an offset into the buffer, because the image is laid out
// as mapped. The gaps leave room for the contents: the directory takes 0x28 bytes and ends at
// 0x228, before FUNCTIONS at 0x240, and \"Record\" with its NUL fills 0x290 to 0x296, just before
// the next name at 0x298.
constexpr DWORD DIRECTORY = 0x200, FUNCTIONS = 0x240, NAMES = 0x250, ORDINALS = 0x260;
constexpr DWORD MODULE_NAME = 0x280, RECORD_NAME = 0x290, FORWARD_NAME = 0x298, FORWARDER = 0x2A0;

// A valid image that each test can damage in one place. It is built in memory, so an edge can be
// placed on an exact byte.
struct SmallImage {
    Bytes bytes = Bytes(SMALL_SIZE);

    SmallImage()
    {
        auto* dos = At<IMAGE_DOS_HEADER>(0);
        dos->e_magic = IMAGE_DOS_SIGNATURE;
        // The PE header follows directly after the 0x40 bytes of the DOS header. It takes 0xF8
        // bytes and ends at 0x138, clear of the directory at 0x200.
        dos->e_lfanew = 0x40;
        auto* nt = Nt();
        nt->Signature = IMAGE_NT_SIGNATURE;
        nt->FileHeader.Characteristics = IMAGE_FILE_DLL;
        nt->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
        nt->OptionalHeader.SizeOfImage = SMALL_SIZE;
        nt->OptionalHeader.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
        // The directory's span takes in the forwarder's string, as a linker lays it out.
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT] = {DIRECTORY, FORWARDER + 0x20 - DIRECTORY};
        auto* directory = Directory();
        directory->Name = MODULE_NAME;
        // The base applies to ordinals as callers give them. The entries of the ordinals table
        // below are plain indexes into the functions, so 0 and 1 are used without adding it.
        directory->Base = 1;
        directory->NumberOfFunctions = 2;
        directory->NumberOfNames = 2;
        // The directory's span runs from 0x200 to 0x2C0, and a function whose RVA falls inside it
        // is a forwarder's string. The first entry, 0x300, lies outside and is a real function;
        // the second, 0x2A0, lies inside and is forwarded.
        directory->AddressOfFunctions = FUNCTIONS;
        directory->AddressOfNames = NAMES;
        directory->AddressOfNameOrdinals = ORDINALS;
        *At<DWORD>(FUNCTIONS) = 0x300;
        *At<DWORD>(FUNCTIONS + 4) = FORWARDER;
        *At<DWORD>(NAMES) = RECORD_NAME;
        *At<DWORD>(NAMES + 4) = FORWARD_NAME;
        *At<WORD>(ORDINALS) = 0;
        *At<WORD>(ORDINALS + 2) = 1;
        Put(MODULE_NAME, "small.dll");
        Put(RECORD_NAME, "Record");
        Put(FORWARD_NAME, "Passed");
        Put(FORWARDER, "other.Passed");
    }
    template <typename T>
    T* At(DWORD offset) { return reinterpret_cast<T*>(bytes.data() + offset); }
    // Goes to the fixed place and not through e_lfanew, so the header can still be reached after a
    // case has changed that field.
    IMAGE_NT_HEADERS32* Nt() { return At<IMAGE_NT_HEADERS32>(0x40); }
    // Always the original place: after MoveDirectory a change made through this no longer reaches
    // the directory that the reader uses.
    IMAGE_EXPORT_DIRECTORY* Directory() { return At<IMAGE_EXPORT_DIRECTORY>(DIRECTORY); }
    // Copies the closing NUL as well, so the text needs one byte more than its length.
    void Put(DWORD offset, const char* text) { memcpy(bytes.data() + offset, text, strlen(text) + 1); }
    // Moves the directory to rva, its fields with it.
    void MoveDirectory(DWORD rva)
    {
        // Only the structure and its address move; the tables stay, and so does the size of 0xC0.
        // At the image's end that span runs past the last byte although the structure fits, and
        // the reader is still expected to accept it.
        memcpy(bytes.data() + rva, Directory(), sizeof(IMAGE_EXPORT_DIRECTORY));
        Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress = rva;
    }
    ImageExportsFound Read(ImageExports* exports) { return ImageExportsRead(bytes.data(), SMALL_SIZE, exports); }
};

// \"Passed\" is in the names table but leads to a forwarder, so it answers 0 just like \"Recor\",
// which is not there at all.
TEST(SmallImage, ReadsItsOwnAndLeavesTheForwardedOut)
{
    SmallImage image;
    ImageExports exports;
    ASSERT_EQ(image.Read(&exports), ImageExportsFound::TABLE);
    EXPECT_STREQ(exports.name, "small.dll");
    EXPECT_EQ(ImageExportRva(exports, "Record"), 0x300u);
    EXPECT_EQ(ImageExportRva(exports, "Passed"), 0u);
    EXPECT_EQ(ImageExportRva(exports, "Recor"), 0u);
}

// Each bound at its edge: the last place that fits reads, one byte further is
// damage (or, for the directory's own name, no name).
struct EdgeCase {
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything. Rows leave out named unless the directory's own name is expected to be lost.
    const char* name;
    void (*change)(SmallImage&);
    ImageExportsFound found;
    const char* damage;
    bool named = true;
};

// Two rows aim at 32-bit wrapping. A directory at 0xFFFFFFF0 plus its 0x28 bytes comes to 0x18,
// and 0x40000001 functions of 4 bytes come to 4, so a bound checked on the wrapped sum or product
// would let both through. The names table has room for (0x400 - 0x250) / 4 = 108 entries, and its
// row asks for 109.
const EdgeCase EDGE_CASES[] = {
    {"directory ends at the image's end", [](SmallImage& i) { i.MoveDirectory(SMALL_SIZE - sizeof(IMAGE_EXPORT_DIRECTORY)); },
     ImageExportsFound::TABLE, nullptr},
    {"directory one byte over the end",
     [](SmallImage& i) {
         i.MoveDirectory(SMALL_SIZE - sizeof(IMAGE_EXPORT_DIRECTORY));
         // The structure would now run from 0x3D9 to 0x401, one byte more than the image has.
         i.Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress += 1;
     },
     ImageExportsFound::DAMAGED, "the export directory lies outside the module"},
    {"directory where its address wraps",
     [](SmallImage& i) { i.Nt()->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT].VirtualAddress = 0xFFFFFFF0; },
     ImageExportsFound::DAMAGED, "the export directory lies outside the module"},
    {"no directory entries", [](SmallImage& i) { i.Nt()->OptionalHeader.NumberOfRvaAndSizes = 0; },
     ImageExportsFound::NONE, nullptr},
    {"module name ends with the image, its NUL the last byte",
     [](SmallImage& i) {
         // Offset 0x3FC: three letters and the NUL fill the last four bytes exactly.
         i.Directory()->Name = SMALL_SIZE - 4;
         i.Put(SMALL_SIZE - 4, "abc");
     },
     ImageExportsFound::TABLE, nullptr},
    {"module name runs to the image's end with no NUL",
     [](SmallImage& i) {
         i.Directory()->Name = SMALL_SIZE - 4;
         // Copied without Put, which would write its NUL one byte past the buffer.
         memcpy(i.bytes.data() + SMALL_SIZE - 4, "abcd", 4);
     },
     ImageExportsFound::TABLE, nullptr, false},
    {"an export name runs to the image's end with no NUL",
     [](SmallImage& i) {
         *i.At<DWORD>(NAMES) = SMALL_SIZE - 2;
         // The last two bytes, again with no NUL. Here the result is damage, whereas the module's
         // own name in the same state is merely reported as missing.
         memcpy(i.bytes.data() + SMALL_SIZE - 2, "ab", 2);
     },
     ImageExportsFound::DAMAGED, "an export name lies outside the module"},
    {"a names table that counts past the end", [](SmallImage& i) { i.Directory()->NumberOfNames = (SMALL_SIZE - NAMES) / 4 + 1; },
     ImageExportsFound::DAMAGED, "the table of export names lies outside the module"},
    {"a count whose bytes wrap round", [](SmallImage& i) { i.Directory()->NumberOfFunctions = 0x40000001; },
     ImageExportsFound::DAMAGED, "the table of exported functions lies outside the module"},
    {"ordinals table outside", [](SmallImage& i) { i.Directory()->AddressOfNameOrdinals = SMALL_SIZE - 2; },
     ImageExportsFound::DAMAGED, "the table of export ordinals lies outside the module"},
    {"an ordinal past the functions", [](SmallImage& i) { *i.At<WORD>(ORDINALS) = 2; },
     ImageExportsFound::DAMAGED, "an export name leads to no function"},
    {"a function outside the image", [](SmallImage& i) { *i.At<DWORD>(FUNCTIONS) = SMALL_SIZE; },
     ImageExportsFound::DAMAGED, "an exported function lies outside the module"},
    {"an unused ordinal", [](SmallImage& i) { *i.At<DWORD>(FUNCTIONS + 4) = 0; },
     ImageExportsFound::TABLE, nullptr},
    {"PE header past the view", [](SmallImage& i) { i.At<IMAGE_DOS_HEADER>(0)->e_lfanew = SMALL_SIZE - 8; },
     ImageExportsFound::DAMAGED, "the PE header lies outside the headers"},
    {"negative e_lfanew", [](SmallImage& i) { i.At<IMAGE_DOS_HEADER>(0)->e_lfanew = -0x40; },
     ImageExportsFound::DAMAGED, "the PE header lies outside the headers"},
    {"a 64-bit header", [](SmallImage& i) { i.Nt()->OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR64_MAGIC; },
     ImageExportsFound::DAMAGED, "no 32-bit PE header"},
    {"SizeOfImage larger than the view",
     [](SmallImage& i) {
         // The header now claims 0x10000 bytes while the reader is given 0x400. The names table at
         // 0x400 lies inside the claim but past the real bytes, so the smaller size has to be the
         // bound.
         i.Nt()->OptionalHeader.SizeOfImage = 0x10000;
         i.Directory()->AddressOfNames = SMALL_SIZE;
     },
     ImageExportsFound::DAMAGED, "the table of export names lies outside the module"},
};

// Each case changes an image of its own, so no damage carries over to the next.
TEST(SmallImage, EachBoundHoldsAtItsEdge)
{
    for (const EdgeCase& c : EDGE_CASES) {
        SCOPED_TRACE(c.name);
        SmallImage image;
        c.change(image);
        ImageExports exports;
        EXPECT_STREQ(FoundText(image.Read(&exports)), FoundText(c.found));
        EXPECT_STREQ(ImageDamageText(exports.damage), c.damage);
        // The name and the lookup are checked only where a table is expected; a damaged image is
        // judged by its result and its text.
        if (c.found == ImageExportsFound::TABLE) {
            EXPECT_EQ(exports.name != nullptr, c.named);
            // Holds even for the row whose module name has no NUL: losing that name must not cost
            // the exports.
            EXPECT_EQ(ImageExportRva(exports, "Record"), 0x300u) << "the table reads all the same";
        }
    }
}

}  // namespace
