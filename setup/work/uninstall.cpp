// remove --all and uninstall: RemoveGauge on each panel the list says has
// the gauge, then the module and the sound, nothing else touched.
#include "setup/work/uninstall.h"

#include "setup/work/folder_list.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sim_folder.h"

#include "sound/cue_rules.h"

#include <windows.h>

namespace {

// The panel.cfg files that hold the gauge: a panel shared through an
// alias is its target, taken once however many aircraft share it.
std::vector<std::string> PanelsWithTheGauge(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const AircraftPanel& panel : ListAircraftPanels(folder)) {
        if (panel.gauges.empty())
            continue;
        const std::string& path = panel.alias.empty() ? panel.path : panel.target;
        bool seen = false;
        for (const std::string& taken : paths)
            seen = seen || SameFile(taken, path);
        if (!seen)
            paths.push_back(path);
    }
    return paths;
}

OwnFile DeleteIt(const std::string& path)
{
    OwnFile file;
    file.path = path;
    if (!IsFile(path))
        return file;
    file.fate = DeleteOwnFile(path, &file.problem) ? FileFate::Deleted : FileFate::Refused;
    return file;
}

// The sound in place: the one there before put back where this program
// kept it, else deleted.
OwnFile TakeSoundAway(const std::string& path)
{
    if (!IsFile(BackupOf(path)))
        return DeleteIt(path);
    OwnFile file;
    file.path = path;
    file.fate = PutBackBackup(path, &file.problem) ? FileFate::PutBack : FileFate::Refused;
    return file;
}

void SayWhatIsLeft(const std::string& folder, GaugeRemoval* removal)
{
    for (const PanelChange& panel : removal->panels)
        if (!panel.file.empty() && IsFile(BackupOf(panel.file)))
            removal->left.push_back({LeftKind::PanelBackup, BackupOf(panel.file)});
    if (removal->filesToo) {
        const std::string sound = BackupOf(JoinPath(folder, CUE_PATH));
        if (IsFile(sound))
            removal->left.push_back({LeftKind::SoundBackup, sound});
        char program[MAX_PATH * 2] = "";
        GetModuleFileNameA(nullptr, program, sizeof program);
        removal->left.push_back({LeftKind::SetupProgram, program});
    }
}

GaugeRemoval TakeOffPanels(const std::string& folder)
{
    GaugeRemoval removal;
    for (const std::string& path : PanelsWithTheGauge(folder))
        removal.panels.push_back(RemoveGauge(path));
    return removal;
}

} // namespace

bool GaugeRemoval::AnyRefused() const
{
    for (const PanelChange& panel : panels)
        if (!panel.Succeeded())
            return true;
    return gauge.fate == FileFate::Refused || sound.fate == FileFate::Refused;
}

GaugeRemoval RemoveFromEveryPanel(const std::string& folder)
{
    GaugeRemoval removal = TakeOffPanels(folder);
    SayWhatIsLeft(folder, &removal);
    return removal;
}

GaugeRemoval Uninstall(const std::string& folder)
{
    GaugeRemoval removal = TakeOffPanels(folder);
    removal.filesToo = true;
    const bool installed = IsFile(JoinPath(folder, GAUGE_PATH));
    removal.gauge = DeleteIt(JoinPath(folder, GAUGE_PATH));
    removal.sound.path = JoinPath(folder, CUE_PATH);
    if (installed)
        removal.sound = TakeSoundAway(removal.sound.path);
    else if (IsFile(removal.sound.path))
        removal.sound.fate = FileFate::NotOurs;
    SayWhatIsLeft(folder, &removal);
    return removal;
}
