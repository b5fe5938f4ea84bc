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

struct Finding {
    FindingKind kind;
    std::string file;  // as the work was given it; "" when about no one file
    int line;          // in that file, from 1; 0 when about the whole file
    std::string text;  // what is said after "FILE: " or "FILE line N: "
};

struct Findings {
    std::vector<Finding> list;
    void Add(FindingKind kind, const std::string& file, int line, const std::string& text)
    {
        list.push_back({kind, file, line, text});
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

// A finding as both faces show it: "FILE line N: TEXT", "FILE: TEXT", or
// the text alone.
inline std::string FindingLine(const Finding& f)
{
    if (f.file.empty())
        return f.text;
    return f.file + (f.line > 0 ? " line " + std::to_string(f.line) : std::string()) + ": " + f.text;
}
