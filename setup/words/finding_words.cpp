// A finding's line and the advice that needs no face's own command.
#include "setup/words/finding_words.h"

#include "setup/words/message_text.h"

// Builds the one line of text that shows a finding. AdviceWords gives the advice that reads the
// same in the console and in the window, and an empty string where the caller has to supply its
// own words. The caller hands the chosen words to FindingLine, which joins them to the finding's
// text and then puts the file and line in front. FindingLine does not look at the finding's advice
// field, so a caller that passes no words gets a line without advice.
std::string AdviceWords(Advice advice)
{
    switch (advice) {
    case Advice::ExportPcm16: return FormatMessageText(MessageId::AdviceExportPcm16);
    case Advice::ExportPcmToConvert: return FormatMessageText(MessageId::AdviceExportPcm);
    case Advice::Resample: return FormatMessageText(MessageId::AdviceResample);
    case Advice::UpdateGauge: return FormatMessageText(MessageId::AdviceUpdateGauge);
    case Advice::GaugesOwnSetup: return FormatMessageText(MessageId::AdviceOwnSetup);
    // The kinds after None name a command or a button, so the table holds a Console... and a
    // Window... sentence for each of them, and the face picks its own. They are listed instead of
    // left to a default, so that a compiler can warn when a new kind of advice is not dealt with
    // here.
    case Advice::None:
    case Advice::ConvertSound:
    case Advice::AddGauge:
    case Advice::ChangeVolume:
    case Advice::CutStart:
    case Advice::RunAsAdministrator: break;
    }
    return "";
}

// Builds the line from the inside out: the text, then the advice behind it, then the file and line
// in front. The order of the words stays in the table, so a translation can change it. A percent
// sign in a file name or text comes through unchanged, because FormatFields does not scan a field
// again once it is filled in.
std::string FindingLine(const Finding& f, const std::string& advice)
{
    // Joined before the file goes in front, so the advice stands directly after the text it
    // belongs to. Without advice the text is taken as it is, which avoids a dangling "; " at the
    // end.
    const std::string text = advice.empty() ? f.text : FormatMessageText(MessageId::WithAdvice, f.text, advice);
    // A finding about no one file drops its line number too, as a line means nothing without its
    // file.
    if (f.file.empty())
        return text;
    return f.line > 0 ? FormatMessageText(MessageId::FileLineSaid, f.file, std::to_string(f.line), text)
                      : FormatMessageText(MessageId::FileSaid, f.file, text);
}
