// The sentences both faces say, once.
#include "setup/work/words.h"

// The first argument is the folder in use and the second the one passed over, here and in
// FolderCurrentTakenWords. Both are plain strings, so a swap compiles and names the wrong folder.
std::string FolderOwnTakenWords(const std::string& folder, const std::string& current)
{
    return "Using the simulator folder " + folder + " (the program's own; " + current + " has no Aircraft folder)";
}

std::string FolderCurrentTakenWords(const std::string& folder, const std::string& own)
{
    return "Using the simulator folder " + folder + " (the current one; the program's own folder " + own +
           " is another simulator folder, used only when started where there is none)";
}

std::string NoSimulatorFolderWords(const std::string& own, const std::string& current)
{
    // Compared letter by letter: C:\FS and c:\fs count as two folders and are both named.
    const bool same = own == current;
    // The parentheses keep the ending common to both branches; without them it would join only the
    // "have" one.
    return (same ? own + " has" : own + " and " + current + " have") + " no Aircraft folder";
}

std::string WindowWords(const std::string& section, const std::string& title)
{
    // With no title the result is the bracketed section alone, such as [Window04], without empty
    // quotes.
    return "[" + section + "]" + (title.empty() ? "" : " \"" + title + "\"");
}

// The problem opens the sentence, so it comes without a full stop. Use this only where nothing has
// been written, since the words promise that.
std::string NoGaugeModuleWords(const std::string& problem)
{
    return problem + "; the gauge would not show, so nothing changed: unpack the release ZIP into this "
                     "simulator folder first, then add the gauge again";
}

std::string NearNamesWords(const std::vector<std::string>& names)
{
    std::string words;
    // The first name is tested before the last, so a single name gets no " or ". Three names give
    // "A, B or C": at i = 1, 2 is not 3, so a comma; at i = 2, 3 is, so " or ".
    for (size_t i = 0; i < names.size(); ++i)
        words += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return words.empty() ? "" : "did you mean " + words + "?";
}

// These arrays have external linkage through the extern declarations in words.h; a const defined
// here without one would be private to this file.
const char RELEASE_SOUND_DELETED[] = "deleted (the release's own sound)";
const char PLACED_SOUND_DELETED[] = "deleted (put in place by this program, where there was no sound before)";
const char PLACED_OVER_RELEASE_DELETED[] = "deleted (put in place by this program over the release's own sound)";
// Ends in "from " because the caller adds the backup's path.
const char SOUND_PUT_BACK[] = "the sound there before this program first put one in place, put back from ";
// Holds for NotOurs as TakeSoundAway gives it: that fate is reached only when there is no backup.
const char SOUND_NOT_OURS[] = "left as it is: not the release's own sound, and no backup says this program put it there";
// The sound and its backup can both end as DeletedRelease, so the fate alone does not choose
// between this and RELEASE_SOUND_DELETED.
const char SOUND_BACKUP_RELEASE_DELETED[] = "deleted (it held only the release's own sound)";
const char SOUND_BACKUP_MARK_DELETED[] = "deleted (it marked that there was no sound before)";
const char LEFT_PANEL_BACKUP[] = "the panel as it was before this program first changed it";
const char LEFT_SOUND_BACKUP[] = "the sound there before this program first put one in place";
const char LEFT_SETUP_PROGRAM[] = "this program; delete it when you no longer need it";
// Said of one file at a time, though INSTALL* may match several.
const char LEFT_INSTALL_FILE[] = "the release's instructions; delete it when you no longer need it";
const char LEFT_LICENCE_FILE[] = "the release's licence; delete it when you no longer need it";
const char LEFT_CHANGES_FILE[] = "the release's list of changes; delete it when you no longer need it";

const char SOUND_IS_RELEASE[] = "the release's own sound, as the ZIP put it in";
const char SOUND_IS_OTHER[] = "not the release's own sound: one put in place, or yours";

const char SOUND_BACKUP_MADE[] = "the sound as it was, kept once";
// The promise rests on TakeSoundAway, which reads a backup of no bytes as this mark.
const char SOUND_MARK_MADE[] = "empty: it marks that there was no sound before, so that uninstall deletes the one put in place";

std::string StartNoSuchFileWords(const std::string& path)
{
    return path + ": no such file; drop a WAV or MP3 file on the program's icon, or take one with Choose sound...";
}

std::string StartNotASoundWords(const std::string& path)
{
    return path + ": not a sound file (the program takes WAV and MP3 files); nothing was offered";
}

std::string StartSeveralFilesWords(int count)
{
    // Worded for two files or more; the plural is fixed.
    return "Started with " + std::to_string(count) + " files: one sound at a time, so none was offered; "
           "drop one on the window or the program's icon";
}

std::string StartNotACommandWords(const std::string& word)
{
    // The program's name is written out here, so renaming the program means changing this text
    // too.
    return "Started with \"" + word + "\", which is no command and no sound file; VELK_Trim_Sound_Setup --help in a "
           "command prompt lists the commands";
}
