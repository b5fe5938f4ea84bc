// Reading a command's command line, and saying what is wrong with one.
#include "setup/console/console_text.h"
#include "setup/words/message_text.h"
#include "setup/console/options.h"

#include <cstdio>

// Sorts the words after argv[0] into options and names, stopping early at a help request or an
// unknown option. A caller must therefore look at help and unknown before it uses the rest, as
// later words may be unread. The other functions print one message to stderr and return 2,
// SplitName and UnknownOption by way of BadCommandLine.
CommandLine ReadCommandLine(int argc, char** argv, const std::vector<KnownOption>& known)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            line.help = true;
            return line;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            line.names.push_back(arg);
            continue;
        }
        const KnownOption* option = nullptr;
        for (const KnownOption& s : known)
            if (arg == s.name)
                option = &s;
        if (option == nullptr) {
            line.unknown = arg;
            return line;
        }
        std::string value;
        // A value option that is the last word gets an empty value, which the caller must refuse
        // itself.
        if (option->takesValue && i + 1 < argc)
            value = argv[++i];
        line.options.push_back({arg, value});
    }
    return line;
}

int BadCommandLine(const char* command, const std::string& problem)
{
    ConsoleWrite(stderr, FormatMessageText(MessageId::BadCommandLine, command, problem));
    return 2;
}

int SplitName(const char* command, const char* what, const std::vector<std::string>& names)
{
    // Joined with single spaces: "My" and "Panel" give "My Panel".
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return BadCommandLine(command, FormatMessageText(MessageId::OneNameOnly, what, command, joined));
}

int UnknownOption(const char* command, const std::string& option)
{
    return BadCommandLine(command, FormatMessageText(MessageId::UnknownOption, option));
}
