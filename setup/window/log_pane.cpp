// The window's log: what was done, each line as the words layer's findings
// say it, with the window's own advice where its buttons carry that out,
// and the Run as administrator button it shows once a refusal needs it.
#include "setup/window/log_pane.h"
#include "setup/window/shown_paths.h"
#include "setup/window/window_ids.h"
#include "setup/window/window_state.h"

#include "setup/words/message_text.h"
#include "setup/words/finding_words.h"

namespace setup_window {

void StartLog(HWND dialog)
{
    SendDlgItemMessageA(dialog, IDC_LOG, EM_SETLIMITTEXT, 0, 0);
}

void Log(const std::string& line)
{
    HWND log = GetDlgItem(window.dialog, IDC_LOG);
    const int end = GetWindowTextLengthA(log);
    SendMessageA(log, EM_SETSEL, end, end);
    SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((ShownPaths(line) + "\r\n").c_str()));
}

// The way out of a folder only an administrator may change, once the
// window has met one.
void OfferRunAsAdministrator()
{
    ShowWindow(GetDlgItem(window.dialog, IDC_RUN_AS_ADMIN), SW_SHOW);
}

// What was done, as its findings say it; a refusal only an administrator
// overcomes with the window's way out.
void Log(const Findings& said)
{
    for (const Finding& finding : said.list) {
        if (finding.advice != Advice::RunAsAdministrator) {
            Log(FindingLine(finding));
            continue;
        }
        Log(FindingLine(finding, WindowAdvice(finding, false)));
        OfferRunAsAdministrator();
    }
}

// The window's words for advice its buttons carry out; offered: the sound
// is offered, and the line below its verdict says what Put it in place does.
std::string WindowAdvice(const Finding& finding, bool offered)
{
    switch (finding.advice) {
    case Advice::ConvertSound: return offered ? "" : FormatMessageText(MessageId::WindowConvertSound);
    case Advice::AddGauge: return FormatMessageText(MessageId::WindowAddGauge);
    case Advice::ChangeVolume: return FormatMessageText(MessageId::WindowChangeVolume);
    case Advice::CutStart: return offered ? "" : FormatMessageText(MessageId::WindowCutStart);
    case Advice::RunAsAdministrator: return FormatMessageText(MessageId::WindowRunAsAdministrator);
    default: return AdviceWords(finding.advice);
    }
}

std::string WindowLine(const Finding& finding, bool offered)
{
    return ShownPaths(FindingLine(finding, WindowAdvice(finding, offered)));
}

std::string FirstLine(const Findings& said)
{
    return said.list.empty() ? std::string() : WindowLine(said.list.front());
}

} // namespace setup_window
