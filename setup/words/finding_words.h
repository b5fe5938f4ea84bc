// What is said of a value the work returned, one finding each, in order:
// the file it is about, its line, its kind and its words; a finding as a
// line, and the advice both faces give alike.
#pragma once

#include "setup/work/findings.h"

#include <string>
#include <vector>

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

// The words of the advice both faces give alike; "" for the advice each
// face words itself (ConvertSound, AddGauge) and for None.
std::string AdviceWords(Advice advice);

// A finding as both faces show it: "FILE line N: TEXT; ADVICE", "FILE:
// TEXT", or the text alone; `advice` is the face's words for its advice.
std::string FindingLine(const Finding& f, const std::string& advice = "");
