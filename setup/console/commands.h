// The setup program's commands, one entry point each. Every command gets
// its own name as argv[0], prints its own help for --help, and returns the
// program's exit code: 0 done, 1 a problem found, 2 a bad command line.
#pragma once

#include "setup/words/finding_words.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_shape.h"

#include <string>
#include <vector>

int AddCommand(int argc, char** argv);
int RemoveCommand(int argc, char** argv);
int StatusCommand(int argc, char** argv);
int UninstallCommand(int argc, char** argv);
int CheckSoundCommand(int argc, char** argv);
int MakeSoundCommand(int argc, char** argv);
// make-sound's work: OUT from IN, whole or not at all, never over IN; what
// it did said in `said`, one finding each naming the file. The exit code.
int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options = {});

// check-sound's verdict line for one file, as it prints it, and whether the
// gauge plays audible sound from it on Windows.
struct SoundVerdict {
    bool audibleOnWindows;
    std::string line;
};
SoundVerdict CheckSoundVerdict(const std::string& path);
// What check-sound prints of a check: its verdict, then its level and
// start, each a finding naming the file.
Findings CheckSoundFindings(const SoundCheck& check);

// The simulator folder a command that works on a whole one names: NAMES[0],
// else the one the console works on (said when it is the program's own).
// False after saying why it is none.
bool SimulatorFolderNamed(const std::vector<std::string>& names, std::string* folder);
// The first line of a command that works in the run's simulator folder:
// which folder, where the current one and the program's own differ; once.
void SayRunFolder();
