// The sentences that take more than a look-up to say: each a value worded
// from the table (messages.cpp), the same for the console and the window,
// which add only their own advice around them.
#pragma once

#include "setup/words/message_text.h"
#include "setup/work/sim_folder.h"

#include <string>
#include <vector>

// The simulator folder a run works on, and why, when the program's own
// folder and the current one differ (sim_folder.h decides); "" where there
// was nothing to choose.
std::string RunFolderWords(const RunFolderChoice& choice);
// Neither folder holds an Aircraft folder; one folder named once when both are the same.
std::string NoSimulatorFolderWords(const std::string& own, const std::string& current);

// A window as every line names it: [Window04] "INFO", its title from
// [Window Titles] where the panel gives one.
std::string WindowWords(const std::string& section, const std::string& title);

// A name not found, and up to three near names beside it ("did you mean
// Cessna 172II?"); "" when there are none.
std::string NearNamesWords(const std::vector<std::string>& names);

// A start with arguments that are no command: said in the window.
std::string StartNoSuchFileWords(const std::string& path);
std::string StartNotASoundWords(const std::string& path);
std::string StartSeveralFilesWords(int count);
std::string StartNotACommandWords(const std::string& word);
