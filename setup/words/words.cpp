// Values worded from the table.
#include "setup/words/words.h"

#include <cstdio>

std::string RunFolderWords(const RunFolderChoice& choice)
{
    switch (choice.taken) {
    case FolderTaken::NoChoice: break;
    case FolderTaken::Current: return FormatMessageText(MessageId::FolderCurrentTaken, choice.current, choice.own);
    case FolderTaken::Own: return FormatMessageText(MessageId::FolderOwnTaken, choice.own, choice.current);
    }
    return "";
}

std::string NoSimulatorFolderWords(const std::string& own, const std::string& current)
{
    return own == current ? FormatMessageText(MessageId::NoAircraftFolderOne, own)
                          : FormatMessageText(MessageId::NoAircraftFolderTwo, own, current);
}

std::string WindowWords(const std::string& section, const std::string& title)
{
    return title.empty() ? FormatMessageText(MessageId::WindowUntitled, section)
                         : FormatMessageText(MessageId::WindowTitled, section, title);
}

std::string NearNamesWords(const std::vector<std::string>& names)
{
    // Up to three names, as the work finds them.
    switch (names.size()) {
    case 0: return "";
    case 1: return FormatMessageText(MessageId::NearNamesOne, names[0]);
    case 2: return FormatMessageText(MessageId::NearNamesTwo, names[0], names[1]);
    default: return FormatMessageText(MessageId::NearNamesThree, names[0], names[1], names[2]);
    }
}

std::string StartNoSuchFileWords(const std::string& path)
{
    return FormatMessageText(MessageId::StartNoSuchFile, path);
}

std::string StartNotASoundWords(const std::string& path)
{
    return FormatMessageText(MessageId::StartNotASound, path);
}

std::string StartSeveralFilesWords(int count)
{
    return FormatMessageText(MessageId::StartSeveralFiles, std::to_string(count));
}

std::string StartNotACommandWords(const std::string& word)
{
    return FormatMessageText(MessageId::StartNotACommand, word);
}

