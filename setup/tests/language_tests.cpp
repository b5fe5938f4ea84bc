// The choice of the program's language: by Windows' language id, by the
// --language option wherever it stands after the program's name, and the
// numbers written in the language chosen.
#include "setup/work/language.h"
#include "setup/words/numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Language, GermanOfEveryGermanSpeakingCountryAndEnglishElse)
{
    const struct {
        unsigned short id;
        Language language;
    } cases[] = {
        {0x0407, Language::German},  {0x0807, Language::German},  {0x0C07, Language::German},
        {0x1007, Language::German},  {0x1407, Language::German},  {0x0409, Language::English},
        {0x0809, Language::English}, {0x040C, Language::English}, {0x0410, Language::English},
        {0x0000, Language::English}, {0x0C04, Language::English},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLangId(c.id), c.language) << std::hex << c.id;
}

// argv as main gets it, the language the user's Windows gave, and what is
// left once the option is taken.
struct OptionCase {
    std::vector<std::string> arguments;
    Language before;
    bool taken;
    Language after;
    std::vector<std::string> left;
    std::string code;
};

TEST(Language, TheOptionIsTakenOutWhereverItStands)
{
    const Language en = Language::English, de = Language::German;
    const OptionCase cases[] = {
        {{"setup", "status", "--language", "de"}, en, true, de, {"setup", "status"}, "de"},
        {{"setup", "status", "--language", "en"}, de, true, en, {"setup", "status"}, "en"},
        {{"setup", "add", "Aircraft\\C172", "--language", "de", "--window", "4"},
         en, true, de, {"setup", "add", "Aircraft\\C172", "--window", "4"}, "de"},
        // The window with no command, and on a folder as Run as administrator starts it.
        {{"setup", "--language", "de"}, en, true, de, {"setup"}, "de"},
        {{"setup", "C:\\FS98", "--language", "en"}, de, true, en, {"setup", "C:\\FS98"}, "en"},
        // None given: Windows' choice stands.
        {{"setup", "status"}, de, true, de, {"setup", "status"}, ""},
        // The last of two wins.
        {{"setup", "status", "--language", "de", "--language", "en"}, de, true, en, {"setup", "status"}, "en"},
        // Unknown or missing: refused, nothing chosen.
        {{"setup", "status", "--language", "fr"}, en, false, en, {}, "fr"},
        {{"setup", "status", "--language", "DE"}, en, false, en, {}, "DE"},
        {{"setup", "status", "--language"}, de, false, de, {}, ""},
    };
    for (const OptionCase& c : cases) {
        std::string line;
        for (const std::string& a : c.arguments)
            line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> words = c.arguments;
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(&w[0]);
        argv.push_back(nullptr);
        int argc = int(words.size());
        Language language = c.before;
        std::string code = "untouched";
        EXPECT_EQ(TakeLanguageOption(&argc, argv.data(), &language, &code), c.taken);
        EXPECT_EQ(language, c.after);
        if (c.taken) {
            ASSERT_EQ(size_t(argc), c.left.size());
            for (int i = 0; i < argc; ++i)
                EXPECT_EQ(argv[size_t(i)], c.left[size_t(i)]);
            EXPECT_EQ(argv[size_t(argc)], nullptr) << "argv ends where argc says";
        }
        if (!c.code.empty() || !c.taken) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(Language, CodesGoBothWays)
{
    for (Language language : {Language::English, Language::German}) {
        Language read = language == Language::English ? Language::German : Language::English;
        ASSERT_TRUE(LanguageOfCode(LanguageCode(language), &read));
        EXPECT_EQ(read, language);
    }
    EXPECT_EQ(LanguageResourceId(Language::German), 0x0407);
    EXPECT_EQ(LanguageResourceId(Language::English), 0x0409);
}

// The language is the program's, not the regional settings': a German
// reader gets a comma, an English one a point, and nothing else changes.
TEST(Language, NumbersAreWrittenInTheProgramsLanguage)
{
    const struct {
        double value;
        int decimals;  // -1: as short as it is exact
        const char* english;
        const char* german;
    } cases[] = {
        {0.7, 2, "0.70", "0,70"},    {-9.74, 1, "-9.7", "-9,7"}, {60, 0, "60", "60"},
        {62.5, -1, "62.5", "62,5"},  {60, -1, "60", "60"},       {1234.5, 1, "1234.5", "1234,5"},
        {0.0004, -1, "0.0004", "0,0004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        for (Language language : {Language::English, Language::German}) {
            SetProgramLanguage(language);
            const std::string text = c.decimals < 0 ? ShortNumberWords(c.value) : DecimalWords(c.value, c.decimals);
            EXPECT_EQ(text, language == Language::German ? c.german : c.english);
        }
    }
    SetProgramLanguage(Language::English);
}

} // namespace
