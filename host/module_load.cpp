// Loading a gauge module: the checks that its ImportTable, Linkage and gauge
// headers are records inside it, the service table stored in it, and the
// sound watch on its DirectSound import; unloading it again.
#include "host/host_parts.h"

#include <cstdio>

#include "host/sound_watch.h"
#include "image_exports/image_exports.h"

using namespace host_parts;

namespace {

// Gives loadError its reason text for a Windows error code. FORMAT_MESSAGE_IGNORE_INSERTS leaves
// "%1" standing in the text, and it is replaced here: code 193 reads "error 193: this file is not
// a valid Win32 application". A code the system has no text for gives the number alone.
std::string SystemMessage(DWORD code)
{
    char text[256] = "";
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                             sizeof text, nullptr);
    // System texts end in a full stop and a line break; both go, as the caller sets the text in
    // parentheses within a one-line message.
    while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ' || text[n - 1] == '.'))
        text[--n] = '\0';
    std::string message = text;
    size_t insert = message.find("%1");  // the system's texts leave a place for the file name
    if (insert != std::string::npos)
        message.replace(insert, 2, "this file");
    return n ? Format("error %lu: %s", code, message.c_str()) : Format("error %lu", code);
}

// True when all the bytes from address on lie inside the loaded image. Testing bytes <= size first
// keeps size - bytes from wrapping, and no end address is computed that could overflow. With start
// 0x10000000, size 0x5000 and 16 bytes, the last address accepted is 0x10004FF0.
bool InImage(HMODULE module, uint32_t address, uint32_t bytes)
{
    auto* base = reinterpret_cast<const BYTE*>(module);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    uint32_t start = Address(module);
    uint32_t size = nt->OptionalHeader.SizeOfImage;
    return address >= start && bytes <= size && address - start <= size - bytes;
}

// Null when the export is missing. The address is not checked here; Load tests it with InImage
// before reading through it.
uint32_t* ExportedRecord(const ImageExports& exports, const char* name)
{
    const DWORD rva = ImageExportRva(exports, name);
    return rva ? reinterpret_cast<uint32_t*>(const_cast<BYTE*>(exports.base + rva)) : nullptr;
}

}  // namespace

// Both arguments are addresses of this object's own records, so they hold only while the object
// stays where it is; the deleted copy operations see to that. Service 24 starts with the result
// 0x5E000018.
PanelHost::PanelHost()
{
    installArgument = Address(installRecord);
    generateArgument = Address(generateRecord);
    for (unsigned i = 0; i < HOST_SERVICE_COUNT; ++i)
        serviceResults[i] = 0x5E000000 | i;
}

PanelHost::~PanelHost()
{
    Unload();
}

// Checks run from the file inwards, each one making the next read possible, and activeHost and the
// module's ImportTable are touched only after the last. Unloading first means that an activeHost
// still set belongs to another host.
bool PanelHost::Load(const std::string& file)
{
    Unload();
    loadError.clear();
    if (activeHost) {
        loadError = file + ": another panel host holds a module";
        return false;
    }
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(file.c_str(), sizeof full, full, nullptr);
    // GetFullPathNameA returns 0 on failure and the size it needs when the buffer is too short, so
    // both cases fall back to the name as given.
    path = n > 0 && n < sizeof full ? full : file;
    // The common way out of a failed check. The pointers lead into the module, so they are dropped
    // together with it.
    auto refuse = [&](const std::string& why) {
        loadError = path + ": " + why;
        if (module)
            FreeLibrary(module);
        module = nullptr;
        importTable = linkage = gauge = nullptr;
        gauges.clear();
        return false;
    };

    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return refuse("no such file");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return refuse("a folder, not a gauge module");
    // Keeps Windows from halting the load with an error box. The old mode is put back at once, and
    // the error code is read before that call can change it.
    UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX | SEM_NOGPFAULTERRORBOX);
    module = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    DWORD loadCode = GetLastError();
    SetErrorMode(oldMode);
    if (!module)
        return refuse("not a gauge module: it does not load as a library (" + SystemMessage(loadCode) + ")");

    // The exports are read with every address checked: a damaged table would
    // send the system's own lookup outside the module.
    ImageExports exports;
    if (ImageExportsOfModule(module, &exports) == ImageExportsFound::DAMAGED)
        return refuse(std::string("not a gauge module: it is damaged (") + ImageDamageText(exports.damage) + ")");
    importTable = ExportedRecord(exports, "ImportTable");
    linkage = ExportedRecord(exports, "Linkage");
    if (!importTable)
        return refuse("not a gauge module: it has no export named \"ImportTable\"");
    if (!linkage)
        return refuse("not a gauge module: it has no export named \"Linkage\"");
    if (!InImage(module, Address(importTable), 16) || !Accessible(Address(importTable), 16, true))
        return refuse("not a gauge module: ImportTable is not a writable 4-word record inside the module");
    // Eight words cover words 1, 2 and 6, so these can be read below without a further check.
    if (!InImage(module, Address(linkage), 32))
        return refuse("not a gauge module: Linkage is not an 8-word record inside the module");
    for (unsigned word : {1u, 2u})
        if (linkage[word] && !InImage(module, linkage[word], 1))
            return refuse(Format("not a gauge module: Linkage word %u (0x%08X) is not an address inside the module",
                                 word, linkage[word]));

    // The gauge headers follow from word 6 on, up to a zero word.
    for (unsigned word = 6; InImage(module, Address(linkage + word), 4) && linkage[word] != 0; ++word) {
        // 22 words are 88 bytes, which covers header words 2 to 9 that are read below.
        if (!InImage(module, linkage[word], 22 * 4))
            return refuse(Format("not a gauge module: Linkage word %u (0x%08X) does not lead to a gauge header "
                                 "inside the module",
                                 word, linkage[word]));
        gauges.push_back(reinterpret_cast<uint32_t*>(linkage[word]));
    }
    if (gauges.empty())
        return refuse("not a gauge module: Linkage word 6 names no gauge header");
    gauge = gauges[0];
    if (!InImage(module, gauge[2], 4))
        return refuse(Format("not a gauge module: gauge header word 2 (0x%08X) does not lead to a root element "
                             "cell inside the module",
                             gauge[2]));
    // Unlike Linkage words 1 and 2, a zero is refused here, since it lies below the image.
    for (unsigned word = GAUGE_QUERY; word <= GAUGE_KILL; ++word)
        if (!InImage(module, gauge[word], 1))
            return refuse(Format("not a gauge module: gauge header word %u (0x%08X) is not a routine inside the "
                                 "module",
                                 word, gauge[word]));

    activeHost = this;
    importWordAtLoad = importTable[1];
    if (importWordAtLoad != 0)
        notes.push_back(Format("ImportTable word 1 held 0x%08X at load instead of 0", importWordAtLoad));
    importTable[1] = Address(ServiceTable());
    // False is no failure: a module without this import loads all the same.
    soundWatched = SoundWatchModule(module);
    return true;
}

// Can be called with nothing loaded. activeHost is cleared only after FreeLibrary, so this host
// still counts as active while the module detaches.
void PanelHost::Unload()
{
    if (module && activeHost == this)
        FreeLibrary(module);
    if (activeHost == this)
        activeHost = nullptr;
    module = nullptr;
    importTable = linkage = gauge = nullptr;
    gauges.clear();
}

// Header word 2 is the address of a cell, not of the element, and the cell is read anew on each
// call.
uint32_t* PanelHost::RootElement() const
{
    return gauge ? *reinterpret_cast<uint32_t**>(gauge[2]) : nullptr;
}
