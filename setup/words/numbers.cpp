// The one place the setup program writes a number with a fraction.
#include "setup/words/numbers.h"

#include "setup/work/language.h"

#include <cstdio>

namespace {

// The C runtime's "C" locale always writes a point: German takes a comma.
std::string InLanguage(std::string text)
{
    if (ProgramLanguage() == Language::German)
        for (char& c : text)
            if (c == '.')
                c = ',';
    return text;
}

} // namespace

std::string DecimalWords(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return InLanguage(text);
}

std::string ShortNumberWords(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return InLanguage(text);
}
