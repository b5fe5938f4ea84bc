// The window's words beside its dialog resource, English and German.
#include "setup/window/window_texts.h"

#include <windows.h>

namespace {

// Looks up each text by its id in one table, in the program's language, and hands it out wide or
// converted to the system's ANSI code page for callers that need narrow strings.
struct Texts {
    WindowText id;
    const wchar_t* english;
    const wchar_t* german;
};

const Texts TEXTS[] = {
    {WindowText::PanelColumn, L"Panel", L"Panel"},
    {WindowText::GaugeColumn, L"Trim sound gauge", L"Trimmsound-Gauge"},
    {WindowText::SharedColumn, L"Shared with", L"Mitbenutzt von"},
    {WindowText::VolumeLabel, L"&Volume: ", L"&Lautst\u00E4rke: "},
    {WindowText::SoundTitle, L"Choose the trim sound", L"Trimmsound ausw\u00E4hlen"},
    {WindowText::SoundFilter, L"Sound files (*.wav, *.mp3)|*.wav;*.mp3|All files|*.*|",
     L"Sounddateien (*.wav, *.mp3)|*.wav;*.mp3|Alle Dateien|*.*|"},
    {WindowText::FolderPrompt, L"The simulator folder (the one that holds Aircraft and Gauges):",
     L"Der Simulatorordner (der mit den Ordnern Aircraft und Gauges):"},
};

} // namespace

const wchar_t* WindowTextIn(Language language, WindowText text)
{
    for (const Texts& t : TEXTS)
        if (t.id == text)
            return language == Language::German ? t.german : t.english;
    // An id without a row gives an empty text, not null, so WindowWide can build its string from
    // it.
    return L"";
}

std::wstring WindowWide(WindowText text)
{
    return WindowTextIn(ProgramLanguage(), text);
}

std::string WindowAnsi(WindowText text)
{
    const std::wstring wide = WindowWide(text);
    // The explicit length leaves the terminator out of the count; an empty text gives 0 and skips
    // the second call.
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string ansi(size > 0 ? size_t(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), &ansi[0], size, nullptr, nullptr);
    // A file dialog's filter separates its parts with NULs and ends with two: the last bar becomes
    // one, the string's own terminator is the other. Callers must not measure this text with
    // strlen.
    if (text == WindowText::SoundFilter)
        for (char& c : ansi)
            if (c == '|')
                c = '\0';
    return ansi;
}
