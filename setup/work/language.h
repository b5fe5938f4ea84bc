// The language the program speaks: German where the user's Windows speaks
// German, English elsewhere, or the one --language names. Chosen once at
// the start; every face and every number asks ProgramLanguage().
#pragma once

#include <string>

enum class Language { English, German };

// By a Windows language id (a LANGID; the user's is GetUserDefaultUILanguage's):
// every German (Germany, Switzerland, Austria, Luxembourg, Liechtenstein)
// is German, every other language English.
Language LanguageOfLangId(unsigned short id);

// "de" or "en" as --language takes them; false for another code.
bool LanguageOfCode(const std::string& code, Language* language);
const char* LanguageCode(Language language);
// The id of its resources: the dialog in that language.
unsigned short LanguageResourceId(Language language);

// The --language option, taken out of argv wherever it stands after
// argv[0], so that no command sees it: argc is made smaller. Returns false
// when its code is missing or unknown (*code: what was given, "" for none);
// the language is then unchanged.
bool TakeLanguageOption(int* argc, char** argv, Language* language, std::string* code);

void SetProgramLanguage(Language language);
Language ProgramLanguage();
