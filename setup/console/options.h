// The one option parser of every command: --help, -h and /? ask for its
// help, its own options are read with their values, any other word that
// starts with "-" is an unknown option, and the rest are its names.
#pragma once

#include <string>
#include <vector>

struct KnownOption {
    const char* name;  // "--window"
    bool takesValue;   // the next word is its value, whatever it is
};

struct CommandLine {
    bool help = false;    // --help, -h or /?
    std::string unknown;  // the first unknown option
    std::vector<std::pair<std::string, std::string>> options;  // given, in order, with their values
    std::vector<std::string> names;  // the rest, in order ("-" alone is a name)
};

// argv[0] is the command's name. Reading stops at a request for help or
// the first unknown option.
CommandLine ReadCommandLine(int argc, char** argv, const std::vector<KnownOption>& known = {});

// Says a command line is bad, as every command says it, and returns 2:
// "VELK_Trim_Sound_Setup add: PROBLEM; see VELK_Trim_Sound_Setup add --help".
int BadCommandLine(const char* command, const std::string& problem);
// More than one NAME (what: "PANEL") is most often one name with a space in
// it, which the command line split: says so with the command as it should
// be typed, and returns 2.
int SplitName(const char* command, const char* what, const std::vector<std::string>& names);
// The one wording for an unknown option; returns 2.
int UnknownOption(const char* command, const std::string& option);
