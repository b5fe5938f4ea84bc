// Looking a sentence up in the table and filling its fields.
#include "setup/words/message_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <vector>

const wchar_t* MessageTextIn(Language language, MessageId id)
{
    // The table's rows stand in the order of their ids (the table test says so).
    const size_t at = size_t(id);
    if (at >= MESSAGE_COUNT || MESSAGES[at].id != id)
        return L"";
    return language == Language::German ? MESSAGES[at].german : MESSAGES[at].english;
}

const wchar_t* MessageText(MessageId id)
{
    return MessageTextIn(ProgramLanguage(), id);
}

namespace {

std::string Narrow(const std::wstring& text)
{
#ifdef _WIN32
    if (text.empty())
        return "";
    const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), &narrow[0], size, nullptr, nullptr);
    return narrow;
#else
    // Builds for other systems read the table's ASCII texts only.
    std::string narrow;
    for (wchar_t c : text)
        narrow += c < 0x80 ? char(c) : '?';
    return narrow;
#endif
}

} // namespace

std::string FormatFields(MessageId id, std::initializer_list<std::string> fields)
{
    // The text is narrowed before the fields go in, which are in the code page already.
    const std::string text = Narrow(MessageText(id));
    const std::vector<std::string> given(fields);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t field = size_t(text[i + 1] - '1');
            if (field < given.size())
                out += given[field];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}
