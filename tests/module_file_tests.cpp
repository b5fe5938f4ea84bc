// The module file as the simulator sees it: read from the built file itself,
// then loaded, with its records read back as words.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testrig/built_paths.h"
#include "testrig/file_bytes.h"

namespace {

// A PE image read from the file, with addresses mapped through its sections.
class PeFile {
public:
    // Keeps the file's bytes and finds the headers in them. nt_ and sections_ point into bytes_,
    // so that buffer must stay unchanged while the object lives, and a copy of the object would
    // still point into the first one's buffer.
    explicit PeFile(Bytes bytes) : bytes_(std::move(bytes))
    {
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        nt_ = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
        // The section table begins right after the optional header. Its place comes from the size
        // recorded in the file, not from sizeof, since the file may state another size.
        sections_ = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            reinterpret_cast<const uint8_t*>(&nt_->OptionalHeader) + nt_->FileHeader.SizeOfOptionalHeader);
    }
    const IMAGE_NT_HEADERS32& Nt() const { return *nt_; }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_->OptionalHeader.DataDirectory[index]; }
    const IMAGE_SECTION_HEADER* SectionOf(DWORD rva) const
    {
        for (int i = 0; i < nt_->FileHeader.NumberOfSections; ++i) {
            const auto& s = sections_[i];
            // The larger of the two sizes counts, because a section's raw data is padded to the
            // file alignment: with a virtual size of 0x234 and a raw size of 0x400, address 0x3FF
            // into the section still belongs to it.
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return &s;
        }
        return nullptr;
    }
    // Turns an address relative to the loaded image into a place in the file. With a section at
    // 0x2000 whose data starts at 0x600 in the file, 0x2010 gives 0x610. An address in no section
    // throws, so a wrong directory entry ends the test.
    size_t Offset(DWORD rva) const
    {
        const auto* s = SectionOf(rva);
        if (s == nullptr)
            throw std::runtime_error("address outside every section");
        return rva - s->VirtualAddress + s->PointerToRawData;
    }
    // Gives a view into bytes_, not a copy: the pointer is good only while the PeFile lives. The
    // whole T must lie inside the file, or it throws.
    template <typename T>
    const T* At(size_t offset) const
    {
        if (offset + sizeof(T) > bytes_.size())
            throw std::runtime_error("read past the end of the file");
        return reinterpret_cast<const T*>(bytes_.data() + offset);
    }
    template <typename T>
    const T* AtRva(DWORD rva) const { return At<T>(Offset(rva)); }
    std::string StringAtRva(DWORD rva) const { return reinterpret_cast<const char*>(bytes_.data() + Offset(rva)); }
    // Returns a copy, so the bytes may outlive the PeFile; ReadResources relies on this for the
    // tree it returns.
    Bytes BytesAtRva(DWORD rva, size_t size) const
    {
        const size_t offset = Offset(rva);
        return Bytes(bytes_.begin() + offset, bytes_.begin() + offset + size);
    }

private:
    Bytes bytes_;
    const IMAGE_NT_HEADERS32* nt_;
    const IMAGE_SECTION_HEADER* sections_;
};

class ModuleFile : public testing::Test {
protected:
    // The file is read once, before the first test of the suite, and shared by its tests through
    // pe, so no test may change or delete it.
    static void SetUpTestSuite() { pe = new PeFile(ReadBytes(TrimModulePath())); }
    static void TearDownTestSuite() { delete pe; }
    static PeFile* pe;
};
PeFile* ModuleFile::pe = nullptr;

TEST_F(ModuleFile, IsA32BitDllForVersion4Loaders)
{
    const auto& nt = pe->Nt();
    EXPECT_EQ(nt.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_TRUE(nt.FileHeader.Characteristics & IMAGE_FILE_DLL);
    EXPECT_EQ(nt.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_EQ(nt.OptionalHeader.MajorOperatingSystemVersion, 4);
    EXPECT_EQ(nt.OptionalHeader.MinorOperatingSystemVersion, 0);
    EXPECT_EQ(nt.OptionalHeader.MajorSubsystemVersion, 4);
    EXPECT_EQ(nt.OptionalHeader.MinorSubsystemVersion, 0);
    // The loader relocates the records' addresses: the relocations must be there.
    EXPECT_NE(pe->Directory(IMAGE_DIRECTORY_ENTRY_BASERELOC).VirtualAddress, 0u);
    // Windows before Vista does not set up static thread-local storage for a DLL brought in by
    // LoadLibrary, so a module for old loaders has to do without this directory.
    EXPECT_EQ(pe->Directory(IMAGE_DIRECTORY_ENTRY_TLS).VirtualAddress, 0u);
    EXPECT_EQ(pe->Directory(IMAGE_DIRECTORY_ENTRY_TLS).Size, 0u);
}

TEST_F(ModuleFile, ExportsExactlyTheTwoDataRecords)
{
    const auto& dir = pe->Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(dir.VirtualAddress, 0u);
    const auto* exports = pe->AtRva<IMAGE_EXPORT_DIRECTORY>(dir.VirtualAddress);
    EXPECT_EQ(pe->StringAtRva(exports->Name), "VELK_Trim_Sound.gau");
    ASSERT_EQ(exports->NumberOfFunctions, 2u);
    ASSERT_EQ(exports->NumberOfNames, 2u);
    const auto* names = pe->AtRva<DWORD>(exports->AddressOfNames);
    const auto* ordinals = pe->AtRva<WORD>(exports->AddressOfNameOrdinals);
    const auto* functions = pe->AtRva<DWORD>(exports->AddressOfFunctions);
    std::map<std::string, DWORD> byName;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
        // The name-ordinal table holds indexes into the function table, not the public ordinals;
        // those are the index plus Base. With Base 1, index 0 is ordinal 1 and index 1 is ordinal
        // 2. The function lookup below therefore uses the bare index.
        const DWORD ordinal = exports->Base + ordinals[i];
        byName[pe->StringAtRva(names[i])] = ordinal;
        // Data, not code: the export lies in a section that does not execute.
        const auto* section = pe->SectionOf(functions[ordinals[i]]);
        // This must stop the test, since the next lines read through section.
        ASSERT_NE(section, nullptr);
        EXPECT_FALSE(section->Characteristics & IMAGE_SCN_MEM_EXECUTE) << pe->StringAtRva(names[i]);
        // The section must be writable as well, because the host stores a pointer into ImportTable
        // after loading.
        EXPECT_TRUE(section->Characteristics & IMAGE_SCN_MEM_WRITE) << pe->StringAtRva(names[i]);
    }
    // Comparing whole maps catches a missing name, an extra one and swapped ordinals at once.
    EXPECT_EQ(byName, (std::map<std::string, DWORD>{{"ImportTable", 1}, {"Linkage", 2}}));
}

TEST_F(ModuleFile, ImportsOnlySystemDlls)
{
    const auto& dir = pe->Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(dir.VirtualAddress, 0u);
    const std::set<std::string> allowed = {"KERNEL32.DLL", "USER32.DLL", "WINMM.DLL", "DSOUND.DLL", "MSVCRT.DLL"};
    std::set<std::string> seen;
    // The descriptors carry no count; the list ends at one whose Name is zero.
    for (DWORD rva = dir.VirtualAddress;; rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto* import = pe->AtRva<IMAGE_IMPORT_DESCRIPTOR>(rva);
        if (import->Name == 0)
            break;
        std::string name = pe->StringAtRva(import->Name);
        // DLL names are case-insensitive and import tables spell them in either case, so they are
        // compared in capitals.
        std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(toupper(c)); });
        EXPECT_TRUE(allowed.count(name)) << "imports " << name;
        seen.insert(name);
    }
    // MSVCRT.DLL is allowed above but not required here.
    for (const char* needed : {"KERNEL32.DLL", "USER32.DLL", "WINMM.DLL", "DSOUND.DLL"})
        EXPECT_TRUE(seen.count(needed)) << needed;
    // Delay-loaded DLLs stand in a directory of their own, which the loop above does not read; it
    // must be absent for the allowed list to cover every import.
    EXPECT_EQ(pe->Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).VirtualAddress, 0u);
}

// The resource tree: type -> name -> language -> bytes.
using ResourceTree = std::map<DWORD, std::map<DWORD, std::map<DWORD, Bytes>>>;

// Walks the three levels of the resource directory and copies out each leaf's bytes. Two kinds of
// address meet here: directory and entry offsets count from the start of the resource directory,
// so base is added, while the data entry's OffsetToData is already an image address.
ResourceTree ReadResources(const PeFile& pe)
{
    const DWORD base = pe.Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE).VirtualAddress;
    auto entries = [&](DWORD offset) {
        const auto* dir = pe.AtRva<IMAGE_RESOURCE_DIRECTORY>(base + offset);
        std::vector<IMAGE_RESOURCE_DIRECTORY_ENTRY> list;
        // Named entries and numbered ones share one array, which follows the directory header
        // directly, so the sum of both counts covers it.
        const int count = dir->NumberOfNamedEntries + dir->NumberOfIdEntries;
        for (int i = 0; i < count; ++i)
            list.push_back(*pe.AtRva<IMAGE_RESOURCE_DIRECTORY_ENTRY>(
                base + offset + sizeof(IMAGE_RESOURCE_DIRECTORY) + i * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY)));
        return list;
    };
    ResourceTree tree;
    for (const auto& type : entries(0)) {
        EXPECT_FALSE(type.NameIsString) << "resource type by name";
        for (const auto& name : entries(type.OffsetToDirectory)) {
            EXPECT_FALSE(name.NameIsString) << "resource by name";
            for (const auto& language : entries(name.OffsetToDirectory)) {
                const auto* data = pe.AtRva<IMAGE_RESOURCE_DATA_ENTRY>(base + language.OffsetToData);
                tree[type.Id][name.Id][language.Id] = pe.BytesAtRva(data->OffsetToData, data->Size);
            }
        }
    }
    return tree;
}

// The image as its definition gives it, built here independently.
Bytes ExpectedBitmap()
{
    // The bytes are laid down in file order: a header of 40, a palette of 256 entries of 4 bytes,
    // and 120 of pixels, 1184 in all.
    Bytes b;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
    // Ten by ten pixels at 8 bits, uncompressed. Rows are padded to a multiple of 4 bytes, so 10
    // pixels take 12 bytes and the image 120. A colour count of zero means the full 256 entries.
    put32(40); put32(10); put32(10); put16(1); put16(8); put32(0); put32(120); put32(0); put32(0); put32(0); put32(0);
    // Palette entries are stored blue, green, red, then a zero byte, the reverse of the argument
    // order.
    auto colour = [&](int r, int g, int b_) { b.push_back(uint8_t(b_)); b.push_back(uint8_t(g)); b.push_back(uint8_t(r)); b.push_back(0); };
    const int steps[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
    // Entries 0 to 215, with blue changing fastest: the index is 36 times the red step plus 6
    // times the green step plus the blue step, so entry 1 is (0, 0, 0x33).
    for (int r : steps)
        for (int g : steps)
            for (int bl : steps)
                colour(r, g, bl);
    // Entries 216 to 235, a grey ramp rounded down: entry 217 is 255 / 19 = 13 (0x0D), entry 234
    // is 18 * 255 / 19 = 241 (0xF1).
    for (int i = 0; i < 20; ++i)
        colour(i * 255 / 19, i * 255 / 19, i * 255 / 19);
    // Entries 236 to 245. The three colours after them are 246 to 248, and the primaries fill 249
    // to 255.
    for (int v : {0x86, 0x96, 0xCB, 0xB2, 0xD7, 0xDD, 0xE3, 0xEA, 0xF1, 0xF8})
        colour(v, v, v);
    colour(0xFF, 0xFB, 0xF0);
    colour(0xA0, 0xA0, 0xA4);
    colour(0x80, 0x80, 0x80);
    const int primaries[][3] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    for (const auto& p : primaries)
        colour(p[0], p[1], p[2]);
    // Every pixel is index 0, which the palette makes black.
    b.insert(b.end(), 120, 0);
    return b;
}

TEST_F(ModuleFile, CarriesTheBitmapAndVersionInGermanOnly)
{
    const ResourceTree tree = ReadResources(*pe);
    ASSERT_EQ(tree.size(), 2u);
    // The RT_ constants are small numbers cast to pointers; casting back gives the ids used as
    // keys in the tree, 2 for bitmaps and 16 for versions.
    ASSERT_TRUE(tree.count(DWORD(uintptr_t(RT_BITMAP))));
    ASSERT_TRUE(tree.count(DWORD(uintptr_t(RT_VERSION))));
    const auto& bitmaps = tree.at(DWORD(uintptr_t(RT_BITMAP)));
    const auto& versions = tree.at(DWORD(uintptr_t(RT_VERSION)));
    ASSERT_EQ(bitmaps.size(), 1u);
    ASSERT_EQ(versions.size(), 1u);
    ASSERT_TRUE(bitmaps.count(2));
    ASSERT_TRUE(versions.count(1));
    ASSERT_EQ(bitmaps.at(2).size(), 1u);
    ASSERT_EQ(versions.at(1).size(), 1u);
    EXPECT_TRUE(bitmaps.at(2).count(0x0407));
    EXPECT_TRUE(versions.at(1).count(0x0407));
}

TEST_F(ModuleFile, BitmapIsTheBlackSquareByteForByte)
{
    const Bytes bitmap = ReadResources(*pe).at(2).at(2).at(0x0407);
    ASSERT_EQ(bitmap.size(), 1184u);
    const Bytes expected = ExpectedBitmap();
    ASSERT_EQ(expected.size(), 1184u);
    // The two bytes that end each row carry no meaning.
    for (size_t i = 0; i < bitmap.size(); ++i) {
        // Pixels start at 40 + 1024 = 1064, and the remainder by 12 is the column in the row. Byte
        // 1074 is column 10 and is skipped; byte 1076 is column 0 of the next row. Header and
        // palette bytes get 0 and are all compared.
        const size_t pixel = i >= 1064 ? (i - 1064) % 12 : 0;
        if (i >= 1064 && pixel >= 10)
            continue;
        ASSERT_EQ(bitmap[i], expected[i]) << "byte " << i;
    }
    // Spot checks against the definition's own examples.
    const auto entry = [&](int index) { return std::vector<int>{bitmap[40 + 4 * index + 2], bitmap[40 + 4 * index + 1], bitmap[40 + 4 * index]}; };
    EXPECT_EQ(entry(1), (std::vector<int>{0, 0, 0x33}));
    EXPECT_EQ(entry(217), (std::vector<int>{0x0D, 0x0D, 0x0D}));
    EXPECT_EQ(entry(234), (std::vector<int>{0xF1, 0xF1, 0xF1}));
    EXPECT_EQ(entry(246), (std::vector<int>{0xFF, 0xFB, 0xF0}));
    EXPECT_EQ(entry(255), (std::vector<int>{0xFF, 0xFF, 0xFF}));
}

// One node of a version resource: key, value bytes and children.
struct VersionNode {
    std::wstring key;
    // 1 marks a text value, 0 a binary one; it decides the unit of the value's length.
    WORD type;
    Bytes value;
    std::vector<VersionNode> children;
};

// Reads the node at offset and, by recursion, those nested in it. A node is three words (length,
// value length, type), a zero-ended key, the value and the children, with padding to 4 bytes
// before value and children. The root's 15-letter key ends at 38, so its value starts at 40; 52
// bytes of value put the first child at 92.
VersionNode ParseVersionNode(const Bytes& data, size_t offset)
{
    // Words are little-endian; at() throws on a read past the data.
    auto word = [&](size_t at) { return WORD(data.at(at) | data.at(at + 1) << 8); };
    auto align = [](size_t at) { return (at + 3) & ~size_t(3); };
    const size_t length = word(offset);
    const size_t valueLength = word(offset + 2);
    VersionNode node;
    node.type = word(offset + 4);
    size_t at = offset + 6;
    for (; word(at) != 0; at += 2)
        node.key += wchar_t(word(at));
    // Steps over the key's closing zero before aligning.
    at = align(at + 2);
    // The length of a text value counts 16-bit characters, that of a binary value counts bytes.
    const size_t valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
    node.value.assign(data.begin() + at, data.begin() + at + valueBytes);
    at = align(at + valueBytes);
    while (at < offset + length) {
        node.children.push_back(ParseVersionNode(data, at));
        // A child's length leaves out the padding after it, so the next sibling starts at the
        // aligned end.
        at = align(at + word(at));
    }
    return node;
}

std::wstring Text(const Bytes& value)
{
    std::wstring text;
    for (size_t i = 0; i + 1 < value.size(); i += 2)
        text += wchar_t(value[i] | value[i + 1] << 8);
    // The stored length may include the closing zero, which would make the string unequal to a
    // plain literal.
    while (!text.empty() && text.back() == 0)
        text.pop_back();
    return text;
}

TEST_F(ModuleFile, VersionResourceHasItsFixedFieldsAndStrings)
{
    const Bytes data = ReadResources(*pe).at(16).at(1).at(0x0407);
    const VersionNode root = ParseVersionNode(data, 0);
    EXPECT_EQ(root.key, L"VS_VERSION_INFO");
    ASSERT_EQ(root.value.size(), sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    // Copied out, because a byte buffer is not a VS_FIXEDFILEINFO object to be read in place.
    std::memcpy(&fixed, root.value.data(), sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed.dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 0x40004u);
    EXPECT_EQ(fixed.dwFileType, 2u);
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
    EXPECT_EQ(fixed.dwFileDateMS, 0u);
    EXPECT_EQ(fixed.dwFileDateLS, 0u);

    ASSERT_EQ(root.children.size(), 2u);
    const VersionNode& strings = root.children[0];
    const VersionNode& vars = root.children[1];
    EXPECT_EQ(strings.key, L"StringFileInfo");
    ASSERT_EQ(strings.children.size(), 1u);
    // The key is the language and code page in hex: 0x0407, and 0x04B0 (1200, Unicode). The
    // Translation value at the end must name the same pair.
    EXPECT_EQ(strings.children[0].key, L"040704b0");
    std::vector<std::wstring> keys;
    std::map<std::wstring, std::wstring> values;
    for (const VersionNode& s : strings.children[0].children) {
        keys.push_back(s.key);
        values[s.key] = Text(s.value);
    }
    // The keys are held in a vector to check their order too, which the map of values would lose.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"Comments", L"CompanyName", L"FileDescription", L"FileVersion",
                                               L"InternalName", L"LegalCopyright", L"OriginalFilename",
                                               L"ProductName", L"ProductVersion"}));
    EXPECT_EQ(values[L"FileDescription"], L"VELK_Trim_Sound");
    EXPECT_EQ(values[L"FileVersion"], L"1, 0, 0, 1");
    EXPECT_EQ(values[L"InternalName"], L"VELK_Trim_Sound");
    EXPECT_EQ(values[L"OriginalFilename"], L"VELK_Trim_Sound.gau");
    EXPECT_EQ(values[L"ProductName"], L". VELK_Trim_Sound");
    EXPECT_EQ(values[L"ProductVersion"], L"1, 0, 0, 1");

    EXPECT_EQ(vars.key, L"VarFileInfo");
    ASSERT_EQ(vars.children.size(), 1u);
    EXPECT_EQ(vars.children[0].key, L"Translation");
    // The words 0x0407 and 0x04B0, low byte first.
    EXPECT_EQ(vars.children[0].value, (Bytes{0x07, 0x04, 0xB0, 0x04}));
}

// The records as a host reads them after loading the module.
class LoadedModule : public testing::Test {
protected:
    void SetUp() override
    {
        // Loads the module into the test's own process, so the test must be a 32-bit program like
        // the DLL.
        module = LoadLibraryA(TrimModulePath().c_str());
        ASSERT_NE(module, nullptr) << "error " << GetLastError();
        // For a data export GetProcAddress returns the address of the record itself, so its words
        // can be read directly.
        linkage = reinterpret_cast<const DWORD*>(GetProcAddress(module, "Linkage"));
        importTable = reinterpret_cast<const DWORD*>(GetProcAddress(module, "ImportTable"));
        ASSERT_NE(linkage, nullptr);
        ASSERT_NE(importTable, nullptr);
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(reinterpret_cast<const uint8_t*>(module) + dos->e_lfanew);
        const auto* sections = IMAGE_FIRST_SECTION(nt);
        for (int i = 0; i < nt->FileHeader.NumberOfSections; ++i)
            if (sections[i].Characteristics & IMAGE_SCN_MEM_EXECUTE) {
                // The headers give addresses relative to the image, while the records hold
                // absolute ones, so the load address is added. codeEnd is one past the last byte.
                codeStart = DWORD(uintptr_t(module)) + sections[i].VirtualAddress;
                codeEnd = codeStart + sections[i].Misc.VirtualSize;
            }
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, possibly with nothing
        // loaded.
        if (module != nullptr)
            FreeLibrary(module);
    }
    bool IsCode(DWORD address) const { return address >= codeStart && address < codeEnd; }
    // The records store addresses as 32-bit words, already relocated by the loader, so they can be
    // followed as they are.
    static const DWORD* Words(DWORD address) { return reinterpret_cast<const DWORD*>(uintptr_t(address)); }

    HMODULE module = nullptr;
    const DWORD* linkage = nullptr;
    const DWORD* importTable = nullptr;
    DWORD codeStart = 0;
    DWORD codeEnd = 0;
};

TEST_F(LoadedModule, LinkageAndImportTableWords)
{
    EXPECT_EQ(linkage[0], 0x13u);
    EXPECT_TRUE(IsCode(linkage[1]));
    EXPECT_EQ(linkage[2], linkage[1]);
    EXPECT_EQ(linkage[3], 0u);
    EXPECT_EQ(linkage[4], 0u);
    EXPECT_EQ(linkage[5], 0u);
    // The address of the gauge header, which the next test follows.
    EXPECT_NE(linkage[6], 0u);
    EXPECT_EQ(linkage[7], 0u);
    // Word 1 stays zero until the host stores its service table there.
    EXPECT_EQ(importTable[0], 0x0Fu);
    EXPECT_EQ(importTable[1], 0u);
    EXPECT_EQ(importTable[2], 0u);
    EXPECT_EQ(importTable[3], 0u);
}

TEST_F(LoadedModule, GaugeHeaderLeadsToTheElementAndBack)
{
    const DWORD* header = Words(linkage[6]);
    EXPECT_EQ(header[0], 610u);
    const char* name = reinterpret_cast<const char*>(uintptr_t(header[1]));
    EXPECT_EQ(std::strlen(name), 30u);
    for (int word = 3; word <= 9; ++word)
        EXPECT_TRUE(IsCode(header[word])) << "word " << word;
    // Words 3 to 9, the end being exclusive. A set drops duplicates, so a size of seven proves
    // that no routine appears twice.
    const std::set<DWORD> routines(header + 3, header + 10);
    EXPECT_EQ(routines.size(), 7u) << "seven distinct routines";
    EXPECT_EQ(routines.count(linkage[1]), 0u);
    EXPECT_EQ(header[10], 0u);
    EXPECT_EQ(header[11], 10u);
    for (int word = 12; word <= 21; ++word)
        EXPECT_EQ(header[word], 0u) << "word " << word;

    // Two steps lead to the element: header word 2 points to a cell, and the cell holds the
    // element's address.
    const DWORD* rootCell = Words(header[2]);
    const DWORD* element = Words(rootCell[0]);
    // Word 8 must hold the header's own address, the same value as linkage[6], which closes the
    // loop from the element back to the header.
    const DWORD expectedElement[20] = {0, 2, 0, 0, 0, 0, 0, 0, linkage[6], 0, 0, 0, 0x11, 0, 0, 0, 0, 0, 0, 0};
    for (int word = 0; word < 20; ++word)
        EXPECT_EQ(element[word], expectedElement[word]) << "ImageElement word " << word;
}

}  // namespace
