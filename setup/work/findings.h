// What the work found and did, one finding each, in order: the file it is
// about, its line, its kind and what is said of it. The work never decides
// where a finding goes: the console picks its stream from the kind and the
// command, the window adds it to its log.
#pragma once

#include "setup/words/message_text.h"

#include <string>
#include <vector>

enum class FindingKind {
    Done,     // done, or found as it should be
    Warning,  // done or found, with something to look at
    Problem,  // refused, or found in the way of the trim sound
};

// What a finding advises, after its text and "; ". Where a face's own
// command or button does the work, that face words it; the rest is worded
// once for both (AdviceWords).
enum class Advice {
    None,
    ConvertSound,        // a sound the gauge plays can be made from it
    AddGauge,            // put the gauge on a panel (file: the Aircraft folder)
    ExportPcm16,         // from a sound editor, as the gauge plays it
    ExportPcmToConvert,  // from a sound editor, as the conversion takes it
    Resample,            // to a rate the gauge plays
    ChangeVolume,        // the face's volume (make-sound --volume, the window's control) makes it right
    CutStart,            // the face's conversion cuts the silence before the sound starts
    RunAsAdministrator,  // Windows lets only an administrator write there: the program run so
    UpdateGauge,         // the gauge module is older than this program's release
    GaugesOwnSetup,      // the gauge module is newer: its own release's setup program
};

struct Finding {
    FindingKind kind;
    std::string file;  // as the work was given it; "" when about no one file
    int line;          // in that file, from 1; 0 when about the whole file
    std::string text;  // what is said after "FILE: " or "FILE line N: "
    Advice advice = Advice::None;
};

// The words of the advice both faces give alike; "" for the advice each
// face words itself (ConvertSound, AddGauge) and for None.
std::string AdviceWords(Advice advice);

struct Findings {
    std::vector<Finding> list;
    void Add(FindingKind kind, const std::string& file, int line, const std::string& text,
             Advice advice = Advice::None)
    {
        list.push_back({kind, file, line, text, advice});
    }
    void Done(const std::string& file, const std::string& text) { Add(FindingKind::Done, file, 0, text); }
    void Warning(const std::string& file, const std::string& text) { Add(FindingKind::Warning, file, 0, text); }
    void Problem(const std::string& file, const std::string& text) { Add(FindingKind::Problem, file, 0, text); }
    bool AnyProblem() const
    {
        for (const Finding& f : list)
            if (f.kind == FindingKind::Problem)
                return true;
        return false;
    }
};

// A finding as both faces show it: "FILE line N: TEXT; ADVICE", "FILE:
// TEXT", or the text alone; `advice` is the face's words for its advice.
inline std::string FindingLine(const Finding& f, const std::string& advice = "")
{
    const std::string text = advice.empty() ? f.text : FormatMessageText(MessageId::WithAdvice, f.text, advice);
    if (f.file.empty())
        return text;
    return f.line > 0 ? FormatMessageText(MessageId::FileLineSaid, f.file, std::to_string(f.line), text)
                      : FormatMessageText(MessageId::FileSaid, f.file, text);
}
