// The console's rendering of findings: its advice words, and each finding
// one line on stdout or stderr, through the console's writer.
#include "setup/console/render.h"

#include "setup/console/console_text.h"
#include "setup/work/folder_list.h"

#include <cstdio>

// Turns findings into console lines and sends each to its stream. PrintFindings goes through the
// list in order and has ConsoleLine word each finding, which in turn asks ConsoleAdvice for the
// advice; advice without words of its own here falls back to the shared AdviceWords.
std::string ConsoleAdvice(const Finding& finding)
{
    switch (finding.advice) {
    case Advice::ConvertSound: return "make one with make-sound";
    case Advice::AddGauge: return "add it with VELK_Trim_Sound_Setup add " + JoinPath(finding.file, "NAME");
    case Advice::ChangeVolume: return "make-sound --volume PERCENT makes one louder or quieter";
    case Advice::CutStart: return "make-sound cuts it";
    case Advice::RunAsAdministrator: return "right-click the setup program, Run as administrator";
    default: return AdviceWords(finding.advice);
    }
}

std::string ConsoleLine(const Finding& finding)
{
    return FindingLine(finding, ConsoleAdvice(finding));
}

void PrintFindings(const Findings& said, Streams streams)
{
    for (const Finding& finding : said.list) {
        // Under ProblemsOnStderr all kinds but Done go to stderr, warnings included.
        const bool err = streams == Streams::ProblemsOnStderr && finding.kind != FindingKind::Done;
        ConsoleWrite(err ? stderr : stdout, ConsoleLine(finding) + "\n");
    }
}
