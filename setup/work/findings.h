// What the work found and did, one finding each, in order: the file it is
// about, its line, its kind and what is said of it. The work never decides
// where a finding goes: the console picks its stream from the kind and the
// command, the window adds it to its log.
#pragma once

#include <string>
#include <vector>

enum class FindingKind {
    Done,     // done, or found as it should be
    Warning,  // done or found, with something to look at
    Problem,  // refused, or found in the way of the trim sound
};

// What a finding advises, after its text and "; ". Where a face's own
// command or button does the work, that face words it; the rest is worded
// once for both (finding_words.h).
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
