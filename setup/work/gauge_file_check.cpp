// The gauge module check: the file is mapped as an image without running
// any of its code or loading what it imports, and its exports read back,
// each address checked against the image, so that a damaged file is named
// as such instead of read outside its bounds.
#include "setup/work/gauge_file_check.h"

#include "image_exports/image_exports.h"

#include "setup/work/paths.h"

#include <windows.h>

bool IsTrimGaugeModule(const std::string& path, ModuleProblem* problem)
{
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    if (module == nullptr) {
        const DWORD error = GetLastError();
        problem->refusal = error == ERROR_BAD_EXE_FORMAT ? ModuleRefusal::NotWindowsModule : ModuleRefusal::CannotLoad;
        problem->error = error;
        return false;
    }
    ImageExports exports;
    const ImageExportsFound found = ImageExportsOfModule(module, &exports);
    const bool dll = exports.headers != nullptr && (exports.headers->FileHeader.Characteristics & IMAGE_FILE_DLL) != 0;
    const bool records = ImageExportRva(exports, "ImportTable") != 0 && ImageExportRva(exports, "Linkage") != 0;
    const std::string name = exports.name ? exports.name : "";
    FreeLibrary(module);
    const bool nameOutside = found == ImageExportsFound::TABLE && exports.name == nullptr;
    const bool damaged = found == ImageExportsFound::DAMAGED && exports.damage != ImageDamage::NONE;
    if (damaged || nameOutside) {
        problem->refusal = ModuleRefusal::Damaged;
        problem->damage = exports.damage;
        return false;
    }
    if (!dll || !records) {
        problem->refusal = ModuleRefusal::NotGaugeModule;
        return false;
    }
    if (lstrcmpiA(name.c_str(), "VELK_Trim_Sound.gau") != 0) {
        problem->refusal = ModuleRefusal::OtherGaugeModule;
        problem->name = name;
        return false;
    }
    return true;
}

namespace {

std::string SimulatorFolderOf(const std::string& panel)
{
    for (std::string folder = FolderOf(FullPath(panel)); !folder.empty(); folder = FolderOf(folder)) {
        const size_t name = folder.find_last_of("\\/");
        if (name != std::string::npos && lstrcmpiA(folder.c_str() + name + 1, "Aircraft") == 0)
            return folder.substr(0, name);
        if (name == std::string::npos)
            break;
    }
    return "";
}

}  // namespace

bool PanelCanShowGauge(const std::string& panel, std::string* module, ModuleProblem* problem)
{
    const std::string folder = SimulatorFolderOf(panel);
    if (folder.empty())
        return true;
    *module = JoinPath(folder, GAUGE_PATH);
    if (!IsFile(*module)) {
        problem->refusal = ModuleRefusal::Missing;
        return false;
    }
    return IsTrimGaugeModule(*module, problem);
}
