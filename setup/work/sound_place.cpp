// Putting a sound in place as the gauge's Sound\VELK_Trim_Sound.wav: the
// file as it is when the gauge plays it, else make-sound's conversion of it;
// the sound there before kept beside it, and nothing changed on a refusal.
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/sound_check.h"
#include "setup/work/work.h"

#include "sound/sound_cue.h"

#include <windows.h>

int PutSoundInPlace(const std::string& folder, const std::string& source, Findings& said)
{
    const std::string target = JoinPath(folder, CUE_PATH);
    if (IsFile(target) && SameFile(source, target)) {
        said.Done(target, "is the sound already; nothing changed");
        return 0;
    }
    const SoundCheck check = SoundCheckFile(source);
    std::string bytes;
    std::string how;
    FileProblem problem;
    if (check.audible) {
        if (!ReadWholeFile(source, &bytes, &problem)) {
            said.Problem(source, "cannot read it: " + FileProblemWords(problem) + "; nothing changed");
            return 1;
        }
        how = "as it is (" + check.verdict + ")";
    } else {
        // What make-sound says of the file is the reason it cannot be used.
        Findings why;
        std::string description;
        if (!MakeSoundBytes(source, &bytes, &description, why)) {
            std::string reason = why.list.empty() ? check.verdict : FindingLine(why.list.back());
            if (reason.compare(0, source.size() + 2, source + ": ") == 0)
                reason = reason.substr(source.size() + 2);
            said.Problem(source, "cannot be used: " + reason + "; nothing changed");
            return 1;
        }
        how = "converted as make-sound does (" + description + ")";
    }

    const std::string sounds = JoinPath(folder, "Sound");
    if (!IsFolder(sounds) && !CreateDirectoryA(sounds.c_str(), nullptr)) {
        said.Problem(sounds, "cannot make the folder: " + ErrorWords(GetLastError()) + "; nothing changed");
        return 1;
    }
    std::string backup;
    if (IsFile(target)) {
        std::string old;
        if (!FileCanBeWritten(target, &problem) || !ReadWholeFile(target, &old, &problem) ||
            !ReplaceWithBackup(target, old, bytes, &backup, &problem)) {
            said.Problem(target, "cannot be changed: " + FileProblemWords(problem) + "; nothing changed");
            return 1;
        }
    } else if (!WriteInOneStep(target, bytes, &problem)) {
        said.Problem(target, FileProblemWords(problem) + "; nothing changed");
        return 1;
    }
    said.Done(target, "now " + source + ", " + how);
    if (!backup.empty())
        said.Done(backup, "the sound as it was");
    return 0;
}
