// The console's one writer: WriteConsoleW when the handle is a console,
// the C runtime's bytes otherwise.
#include "setup/console/console_text.h"

#include <windows.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace {

// The console behind stream, or nullptr when it goes to a file or a pipe
// (GetConsoleMode succeeds on console handles only).
HANDLE ConsoleOf(FILE* stream)
{
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

void WriteToConsole(HANDLE console, FILE* stream, const wchar_t* text, int count)
{
    // Whatever the C runtime still holds goes first, so that lines keep their order.
    std::fflush(stream);
    // A console may take a long text in parts.
    for (int at = 0; at < count;) {
        DWORD written = 0;
        if (!WriteConsoleW(console, text + at, DWORD(count - at), &written, nullptr) || written == 0)
            return;
        at += int(written);
    }
}

} // namespace

void ConsoleWrite(FILE* stream, const std::string& text)
{
    HANDLE console = ConsoleOf(stream);
    if (console == nullptr) {
        std::fputs(text.c_str(), stream);
        return;
    }
    const int count = text.empty() ? 0 : MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(size_t(count > 0 ? count : 0) + 1);
    if (count > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), wide.data(), count);
    WriteToConsole(console, stream, wide.data(), count > 0 ? count : 0);
}

void ConsoleWrite(FILE* stream, const std::wstring& text)
{
    HANDLE console = ConsoleOf(stream);
    if (console != nullptr) {
        WriteToConsole(console, stream, text.data(), int(text.size()));
        return;
    }
    const int size = text.empty() ? 0
                                  : WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0, nullptr,
                                                        nullptr);
    std::string ansi(size_t(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), int(text.size()), &ansi[0], size, nullptr, nullptr);
    std::fputs(ansi.c_str(), stream);
}

void ConsolePrintf(FILE* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int size = vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        vsnprintf(&text[0], size_t(size) + 1, format, again);
    va_end(again);
    ConsoleWrite(stream, text);
}
