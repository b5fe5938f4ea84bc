// How the program starts itself again as administrator on a simulator
// folder: what the window's Run as administrator hands the shell; and
// whether it runs so.
#pragma once

#include "setup/work/language.h"
#include "setup/work/process_token.h"

#include <string>

// This program with the verb "runas" (Windows asks for an administrator's
// consent), the simulator folder as its argument, which opens the window
// on it, and as its working folder; and the language it speaks, which the
// administrator's own Windows may not.
struct ElevatedStart {
    std::string verb;
    std::string program;     // this program's own path
    std::string parameters;  // the folder, quoted as one argument, and --language
    std::string folder;
};
ElevatedStart ElevatedStartOn(const std::string& folder, Language language);


