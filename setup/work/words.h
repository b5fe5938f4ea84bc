// The sentences the console and the window both say, written once here:
// each face adds only its own advice around them.
#pragma once

#include <string>
#include <vector>

// The simulator folder a run works on, and why, when the program's own
// folder and the current one differ (sim_folder.h decides).
std::string FolderOwnTakenWords(const std::string& folder, const std::string& current);
std::string FolderCurrentTakenWords(const std::string& folder, const std::string& own);
// Neither folder holds an Aircraft folder; one folder named once when both are the same.
std::string NoSimulatorFolderWords(const std::string& own, const std::string& current);

// A window as every line names it: [Window04] "INFO", its title from
// [Window Titles] where the panel gives one.
std::string WindowWords(const std::string& section, const std::string& title);

// add without the gauge module in the simulator folder.
std::string NoGaugeModuleWords(const std::string& problem);

// A name not found, and up to three near names beside it ("did you mean
// Cessna 172II?"); "" when there are none.
std::string NearNamesWords(const std::vector<std::string>& names);

// uninstall's words for the sound and its backup.
extern const char RELEASE_SOUND_DELETED[];
extern const char PLACED_SOUND_DELETED[];
extern const char PLACED_OVER_RELEASE_DELETED[];
extern const char SOUND_PUT_BACK[];
extern const char SOUND_NOT_OURS[];
extern const char SOUND_BACKUP_RELEASE_DELETED[];
extern const char SOUND_BACKUP_MARK_DELETED[];
// Left: what each kept file is.
extern const char LEFT_PANEL_BACKUP[];
extern const char LEFT_SOUND_BACKUP[];
extern const char LEFT_SETUP_PROGRAM[];
extern const char LEFT_INSTALL_FILE[];
extern const char LEFT_LICENCE_FILE[];
extern const char LEFT_CHANGES_FILE[];

// The sound in place: the release's own, or another.
extern const char SOUND_IS_RELEASE[];
extern const char SOUND_IS_OTHER[];

// The backup a first put in place makes, or its mark when there was no sound.
extern const char SOUND_BACKUP_MADE[];
extern const char SOUND_MARK_MADE[];

// A start with arguments that are no command: said in the window.
std::string StartNoSuchFileWords(const std::string& path);
std::string StartNotASoundWords(const std::string& path);
std::string StartSeveralFilesWords(int count);
std::string StartNotACommandWords(const std::string& word);
