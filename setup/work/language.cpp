// The choice of the program's language, and the one it made.
#include "setup/work/language.h"

#include <cstring>

namespace {

// Set once by main before anything is said; English until then.
Language chosen = Language::English;

} // namespace

// The primary language is the id's low ten bits (PRIMARYLANGID); German's is 0x07.
Language LanguageOfLangId(unsigned short id)
{
    return (id & 0x3FF) == 0x07 ? Language::German : Language::English;
}

bool LanguageOfCode(const std::string& code, Language* language)
{
    if (code == "de")
        *language = Language::German;
    else if (code == "en")
        *language = Language::English;
    else
        return false;
    return true;
}

const char* LanguageCode(Language language)
{
    return language == Language::German ? "de" : "en";
}

// German (Germany) and English (United States), as the resources are marked.
unsigned short LanguageResourceId(Language language)
{
    return language == Language::German ? 0x0407 : 0x0409;
}

bool TakeLanguageOption(int* argc, char** argv, Language* language, std::string* code)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], "--language") != 0)
            continue;
        const bool hasValue = i + 1 < *argc;
        *code = hasValue ? argv[i + 1] : "";
        Language named = *language;
        if (!hasValue || !LanguageOfCode(*code, &named))
            return false;
        *language = named;
        // The option and its code out of the way; a second one is read next.
        for (int j = i + 2; j <= *argc; ++j)
            argv[j - 2] = argv[j];
        *argc -= 2;
        --i;
    }
    return true;
}

void SetProgramLanguage(Language language)
{
    chosen = language;
}

Language ProgramLanguage()
{
    return chosen;
}
