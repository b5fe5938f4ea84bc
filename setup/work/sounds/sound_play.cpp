// Play on the sound cue's own code: SoundCueLoadFile and SoundCuePlayIfIdle,
// so that what is heard is what the gauge plays. The device is opened here
// by SoundCueOpenDeviceFor rather than SoundCueOpenDevice, which sets its
// cooperative level on any FS98MAIN window it finds: here it is the setup
// window's alone. The cue's records are touched through its routines only.
#include "setup/work/sounds/sound_play.h"

#include "setup/work/file_replace.h"
#include "sound/sound_cue.h"

namespace {

// A converted sound goes to the cue through a file, as the gauge's does:
// written whole in %TEMP%, loaded, and deleted again (the cue reads the
// file into its buffer at load and keeps nothing open).
bool LoadConverted(const std::string& wav)
{
    char folder[MAX_PATH], name[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder || GetTempFileNameA(folder, "vts", 0, name) == 0)
        return false;
    FileProblem problem;
    const bool written = WriteWholeFile(name, wav, &problem);
    if (written)
        SoundCueLoadFile(name);
    DeleteFileA(name);
    return written;
}

}  // namespace

PlayResult PlayAsGauge(const PlayRequest& request)
{
    HRESULT made = DS_OK;
    if (!SoundCueOpenDeviceFor(request.window, &made))
        return {PlayOutcome::NoDevice, made};
    SoundCueReleaseBuffer();
    const SoundPlan* plan = request.plan;
    if (plan == nullptr || plan->kind == SoundPlanKind::Copy)
        SoundCueLoadFile(request.path.c_str());
    else if (plan->kind == SoundPlanKind::Convert)
        LoadConverted(plan->wav);
    if (!SoundCueHasBuffer())
        return {PlayOutcome::NothingToPlay, DS_OK};
    SoundCuePlayIfIdle();
    return {PlayOutcome::Playing, DS_OK};
}

void StopPlaying()
{
    SoundCueClose();
}
