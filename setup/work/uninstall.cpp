// remove --all and uninstall: RemoveGauge on each panel the list says has
// the gauge, then the module and the sound, nothing else touched.
#include "setup/work/uninstall.h"

#include "setup/work/folder_list.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/release_sound.h"
#include "setup/work/sim_folder.h"

#include "sound/cue_rules.h"

#include <windows.h>

namespace {

// The panel.cfg files that hold the gauge: a panel shared through an
// alias is its target, taken once however many aircraft share it.
std::vector<std::string> PanelsWithTheGauge(const std::string& folder)
{
    // The whole list is built before the caller changes a panel, so editing one cannot alter what
    // the walk finds. With three aircraft, two of them aliased to the third's panel, the result is
    // one path.
    std::vector<std::string> paths;
    for (const AircraftPanel& panel : ListAircraftPanels(folder)) {
        if (panel.gauges.empty())
            continue;
        // With an alias, the gauge lines stand in the target's file, so that is the one to edit.
        const std::string& path = panel.alias.empty() ? panel.path : panel.target;
        // SameFile decides, not the text of the path, since an alias may spell the same file
        // differently. The first spelling met is kept.
        bool seen = false;
        for (const std::string& taken : paths)
            seen = seen || SameFile(taken, path);
        if (!seen)
            paths.push_back(path);
    }
    return paths;
}

// A file that is not there keeps the default NotThere, which is not a refusal. The problem is
// filled in by DeleteOwnFile and goes with Refused.
OwnFile DeleteIt(const std::string& path)
{
    OwnFile file;
    file.path = path;
    if (!IsFile(path))
        return file;
    file.fate = DeleteOwnFile(path, &file.problem) ? FileFate::Deleted : FileFate::Refused;
    return file;
}

// Only a deletion that worked is renamed to the finer fate; NotThere and Refused pass through, so
// callers can still test for them.
OwnFile DeleteAs(const std::string& path, FileFate fate)
{
    OwnFile file = DeleteIt(path);
    if (file.fate == FileFate::Deleted)
        file.fate = fate;
    return file;
}

// The sound in place and its backup: the pilot's sound put back from the
// backup; ours deleted, with a backup that holds only ours; the rest left.
void TakeSoundAway(const std::string& path, GaugeRemoval* removal)
{
    // The backup is read before anything is deleted, because its content decides the fate of both
    // files. An empty one is the mark that there was no sound.
    const std::string backup = BackupOf(path);
    removal->sound.path = path;
    removal->soundBackup.path = backup;
    std::string held;
    FileProblem unread;
    const bool backedUp = IsFile(backup);
    // A backup that cannot be read counts as not ours, so it is put back rather than deleted.
    const bool backupOurs = backedUp && ReadWholeFile(backup, &held, &unread, RELEASE_SOUND_MOST_BYTES) &&
                            (held.empty() || IsReleaseSound(held));
    // This also runs when the sound itself is gone. The backup's own fate stays NotThere; after a
    // refusal SayWhatIsLeft lists it if it is still there.
    if (backedUp && !backupOurs) {
        removal->sound.fate = PutBackBackup(path, &removal->sound.problem) ? FileFate::PutBack : FileFate::Refused;
        return;
    }
    // The release's bytes are tested first, so they win over what the backup says. Any other sound
    // is DeletedPlaced beside an empty backup, DeletedOverRelease beside one with the release's
    // sound, and NotOurs with no backup.
    if (IsFile(path)) {
        if (IsReleaseSoundFile(path))
            removal->sound = DeleteAs(path, FileFate::DeletedRelease);
        else if (backupOurs)
            removal->sound = DeleteAs(path, held.empty() ? FileFate::DeletedPlaced : FileFate::DeletedOverRelease);
        else
            removal->sound.fate = FileFate::NotOurs;
    }
    // The backup stays when the sound could not be deleted: without it, a later run would take a
    // placed sound for the pilot's and leave it.
    if (backupOurs && removal->sound.fate != FileFate::Refused)
        removal->soundBackup = DeleteAs(backup, held.empty() ? FileFate::DeletedMark : FileFate::DeletedRelease);
}

// Every panel backup under the Aircraft folder, changed in this run or before.
void PanelBackupsLeft(const std::string& folder, GaugeRemoval* removal)
{
    std::vector<std::string> seen;
    for (const AircraftPanel& panel : ListAircraftPanels(folder)) {
        // Both ends of an alias are looked at, whether or not the panel has the gauge. An empty
        // target is skipped.
        for (const std::string& path : {panel.path, panel.target}) {
            if (path.empty() || !IsFile(BackupOf(path)))
                continue;
            const std::string full = FullPath(BackupOf(path));
            bool again = false;
            // Compared as full paths without regard to case, as Windows names files, so a shared
            // panel's backup is listed once.
            for (const std::string& taken : seen)
                again = again || lstrcmpiA(taken.c_str(), full.c_str()) == 0;
            if (!again) {
                seen.push_back(full);
                removal->left.push_back({LeftKind::PanelBackup, full});
            }
        }
    }
}

// Call this last: it looks at the disk as the earlier steps left it, and filesToo must already be
// set, since it picks the short or the full list.
void SayWhatIsLeft(const std::string& folder, GaugeRemoval* removal)
{
    if (!removal->filesToo) {
        // Only the panels this run dealt with are listed, under the path RemoveGauge reported.
        for (const PanelChange& panel : removal->panels)
            if (!panel.file.empty() && IsFile(BackupOf(panel.file)))
                removal->left.push_back({LeftKind::PanelBackup, BackupOf(panel.file)});
        return;
    }
    PanelBackupsLeft(folder, removal);
    const std::string sound = BackupOf(JoinPath(folder, CUE_PATH));
    if (IsFile(sound))
        removal->left.push_back({LeftKind::SoundBackup, FullPath(sound)});
    for (const std::string& name : FolderEntries(folder, "INSTALL*", false))
        removal->left.push_back({LeftKind::InstallFile, FullPath(JoinPath(folder, name))});
    // The release's other notes, beside the program as the ZIP puts them.
    const struct {
        const char* name;
        LeftKind kind;
    } notes[] = {{"LICENSE.txt", LeftKind::LicenceFile}, {"CHANGES.txt", LeftKind::ChangesFile}};
    for (const auto& note : notes)
        if (IsFile(JoinPath(folder, note.name)))
            removal->left.push_back({note.kind, FullPath(JoinPath(folder, note.name))});
    char program[MAX_PATH * 2] = "";
    // A null module means the running program. The buffer starts empty, so a failed call leaves an
    // empty path, and the entry is added either way.
    GetModuleFileNameA(nullptr, program, sizeof program);
    removal->left.push_back({LeftKind::SetupProgram, program});
}

// A refused panel is recorded like the others and the loop goes on.
GaugeRemoval TakeOffPanels(const std::string& folder)
{
    GaugeRemoval removal;
    for (const std::string& path : PanelsWithTheGauge(folder))
        removal.panels.push_back(RemoveGauge(path));
    return removal;
}

} // namespace

// NotThere and NotOurs do not count, so a sound left alone on purpose is no refusal.
bool GaugeRemoval::AnyRefused() const
{
    for (const PanelChange& panel : panels)
        if (!panel.Succeeded())
            return true;
    return gauge.fate == FileFate::Refused || sound.fate == FileFate::Refused || soundBackup.fate == FileFate::Refused;
}

GaugeRemoval RemoveFromEveryPanel(const std::string& folder)
{
    // filesToo stays false here, so the NotThere in gauge and sound means they were not looked at.
    GaugeRemoval removal = TakeOffPanels(folder);
    SayWhatIsLeft(folder, &removal);
    return removal;
}

GaugeRemoval Uninstall(const std::string& folder)
{
    GaugeRemoval removal = TakeOffPanels(folder);
    // Set before SayWhatIsLeft, which would otherwise list only the changed panels' backups.
    removal.filesToo = true;
    removal.gauge = DeleteIt(JoinPath(folder, GAUGE_PATH));
    TakeSoundAway(JoinPath(folder, CUE_PATH), &removal);
    SayWhatIsLeft(folder, &removal);
    return removal;
}
