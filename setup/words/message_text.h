// The setup program's sentences by their ids (messages.h), and a sentence
// with its numbered fields %1, %2 ... filled, as FormatMessage fills them;
// %% is a percent sign. The words go out in the ANSI code page, as every
// other string the program holds.
#pragma once

#include "setup/words/messages.h"
#include "setup/work/language.h"

#include <initializer_list>
#include <string>

// The sentence's text in the table, its fields unfilled: in the language
// chosen (ProgramLanguage), or in the one named.
const wchar_t* MessageText(MessageId id);
const wchar_t* MessageTextIn(Language language, MessageId id);

// The sentence with %1 the first of fields, %2 the second ...
std::string FormatFields(MessageId id, std::initializer_list<std::string> fields);

template <typename... Fields>
std::string FormatMessageText(MessageId id, const Fields&... fields)
{
    return FormatFields(id, {std::string(fields)...});
}
