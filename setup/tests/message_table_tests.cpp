// The sentence table: every id has its row, in order, with a text in each
// language; every text's fields are numbered from %1 without a gap and
// each is filled; both languages name the same fields; no printf
// conversion is left in a text. And values worded from it: names, windows,
// and a picture's refusals from the bytes the reader refused.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>

#include "setup/words/message_text.h"
#include "setup/words/panel_words.h"
#include "setup/words/words.h"
#include "setup/work/panels/bitmap_spot.h"

namespace {

// The field numbers a text names, and whether each % in it is a field or %%.
std::set<int> Fields(const std::wstring& text, std::wstring* stray)
{
    std::set<int> fields;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'%')
            continue;
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        if (next >= L'1' && next <= L'9')
            fields.insert(next - L'0');
        else if (next != L'%')
            *stray = text.substr(i, 8);
        ++i;
    }
    return fields;
}

TEST(MessageTable, EveryIdHasItsRowInEachLanguageWithTheSameFieldsEachFilled)
{
    ASSERT_GT(MESSAGE_COUNT, 0u);
    for (size_t at = 0; at < MESSAGE_COUNT; ++at) {
        SCOPED_TRACE("row " + std::to_string(at));
        const MessageId id = MessageId(at);
        EXPECT_EQ(MESSAGES[at].id, id) << "rows out of the ids' order";
        std::set<int> fieldsOf[2];
        for (Language language : {Language::English, Language::German}) {
            SCOPED_TRACE(LanguageCode(language));
            const std::wstring text = MessageTextIn(language, id);
            EXPECT_FALSE(text.empty());
            std::wstring stray;
            const std::set<int> fields = Fields(text, &stray);
            fieldsOf[int(language)] = fields;
            EXPECT_EQ(stray, L"") << "a % that is no field";
            // %1 .. %n, none left out.
            const int most = fields.empty() ? 0 : *fields.rbegin();
            EXPECT_EQ(int(fields.size()), most) << "a field number left out";
            // Filled with markers: each marker in, no field left.
            SetProgramLanguage(language);
            std::initializer_list<std::string> markers = {"<1>", "<2>", "<3>", "<4>", "<5>",
                                                          "<6>", "<7>", "<8>", "<9>"};
            const std::string said = FormatFields(id, markers);
            SetProgramLanguage(Language::English);
            for (int field : fields)
                EXPECT_NE(said.find(markers.begin()[field - 1]), std::string::npos) << said;
            for (char digit = '1'; digit <= '9'; ++digit)
                EXPECT_EQ(said.find(std::string(1, '%') + digit), std::string::npos) << said;
        }
        EXPECT_EQ(fieldsOf[int(Language::German)], fieldsOf[int(Language::English)]) << "the languages' fields differ";
        // A line break ends the same texts in both, so that the lines they make up stay lines.
        const std::wstring english = MESSAGES[at].english, german = MESSAGES[at].german;
        EXPECT_EQ(!german.empty() && german.back() == L'\n', !english.empty() && english.back() == L'\n');
    }
}

TEST(MessageTable, TheChosenLanguagesTextComesOutInTheAnsiCodePage)
{
    ASSERT_EQ(GetACP(), 1252u) << "the umlaut below is spelled in code page 1252";
    // A German sentence with an umlaut and its fields filled; English again after.
    SetProgramLanguage(Language::German);
    const std::string german = FormatMessageText(MessageId::NoAircraftFolderTwo, "C:\\A", "D:\\");
    const std::string gauge = FormatMessageText(MessageId::GaugeMissing);
    SetProgramLanguage(Language::English);
    EXPECT_EQ(german, "C:\\A und D:\\ haben keinen Ordner Aircraft");
    EXPECT_EQ(gauge, "fehlt; der Simulator l\xE4" "dt Gauges nur aus seinem Ordner Gauges") << "in code page 1252";
    EXPECT_EQ(FormatMessageText(MessageId::NoAircraftFolderTwo, "C:\\A", "D:\\"), "C:\\A and D:\\ have no Aircraft folder");
}

TEST(MessageTable, FieldsGoInWhereTheTextNamesThemAndPercentSignsStay)
{
    // A text whose fields come out of order, and a doubled percent sign.
    EXPECT_EQ(FormatMessageText(MessageId::FolderOwnTaken, "C:\\FS98", "D:\\"),
              "Using the simulator folder C:\\FS98 (the program's own; D:\\ has no Aircraft folder)");
    EXPECT_EQ(FormatMessageText(MessageId::NoAircraftFolderTwo, "a%1b", "%%"), "a%1b and %% have no Aircraft folder")
        << "a field's own % signs are not read again";
}

TEST(MessageTable, NearNamesAndWindowsAsEachCountSaysThem)
{
    EXPECT_EQ(NearNamesWords({}), "");
    EXPECT_EQ(NearNamesWords({"A"}), "did you mean A?");
    EXPECT_EQ(NearNamesWords({"A", "B"}), "did you mean A or B?");
    EXPECT_EQ(NearNamesWords({"A", "B", "C"}), "did you mean A, B or C?");
    EXPECT_EQ(WindowWords("Window01", ""), "[Window01]");
    EXPECT_EQ(WindowWords("Window01", "Radios"), "[Window01] \"Radios\"");
    EXPECT_EQ(NoSimulatorFolderWords("C:\\FS", "C:\\FS"), "C:\\FS has no Aircraft folder");
}

// A BMP's two headers as the file stores them: bits per pixel, size, the
// palette's count, then `more` bytes after them.
std::string Bmp(int bits, int32_t width, int32_t height, uint32_t colours, size_t more)
{
    std::string b(54 + more, '\0');
    auto put = [&](size_t at, uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            b[at + i] = char(value >> (8 * i));
    };
    put(0, 0x4D42, 2);
    put(10, 54, 4);  // the pixels right after the headers
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, uint32_t(bits), 2);
    put(46, colours, 4);
    return b;
}

TEST(MessageTable, EachRefusalOfAPictureReadsAsTheReaderFoundIt)
{
    // From the bytes through the reader's refusal to its sentence, so that
    // a refusal worded as another fails here.
    const struct {
        const char* what;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"shorter than its headers", "BM\0\0", "not a BMP picture"},
        {"16 bits per pixel", Bmp(16, 10, 10, 0, 200),
         "a compressed or unusual BMP (16 bits per pixel, compression 0); only uncompressed ones are read"},
        {"no width", Bmp(24, 0, 10, 0, 0), "a BMP picture of no size"},
        {"wider than any panel", Bmp(24, 20000, 1, 0, 0),
         "a picture larger than any panel (20000 x 1 pixels; at most 16384 a side and 16 million pixels are read)"},
        {"a palette of 300 colours", Bmp(8, 10, 10, 300, 4000), "a BMP picture with a damaged palette"},
        {"rows past its end", Bmp(24, 10, 10, 0, 100), "a BMP picture cut short"},
    };
    for (const auto& c : cases) {
        int x = -1, y = -1;
        PictureProblem problem;
        EXPECT_FALSE(DarkestSpotInBytes(c.bytes, &x, &y, &problem)) << c.what;
        EXPECT_EQ(PictureProblemWords(problem), c.said) << c.what;
    }
    int x = -1, y = -1;
    PictureProblem unread;
    EXPECT_FALSE(DarkestSpot("no such picture.bmp", &x, &y, &unread));
    EXPECT_EQ(PictureProblemWords(unread), "no such file or folder") << "a file that is not there";
    // The same refusal in German: the table's other column.
    PictureProblem cut;
    EXPECT_FALSE(DarkestSpotInBytes(Bmp(24, 10, 10, 0, 100), &x, &y, &cut));
    SetProgramLanguage(Language::German);
    const std::string german = PictureProblemWords(cut);
    SetProgramLanguage(Language::English);
    EXPECT_EQ(german, "ein abgeschnittenes BMP-Bild");
}

} // namespace
