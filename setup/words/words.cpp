// Values worded from the table.
#include "setup/words/words.h"

#include <cstdio>

std::string FolderOwnTakenWords(const std::string& folder, const std::string& current)
{
    return FormatMessageText(MessageId::FolderOwnTaken, folder, current);
}

std::string FolderCurrentTakenWords(const std::string& folder, const std::string& own)
{
    return FormatMessageText(MessageId::FolderCurrentTaken, folder, own);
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

std::string NoGaugeModuleWords(const std::string& problem)
{
    return FormatMessageText(MessageId::NoGaugeModule, problem);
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

