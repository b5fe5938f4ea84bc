// The console's rendering of findings: its advice words, and each finding
// one line on stdout or stderr, through the console's writer.
#include "setup/console/render.h"

#include "setup/console/console_text.h"
#include "setup/words/finding_words.h"
#include "setup/words/message_text.h"
#include "setup/work/paths.h"

#include <cstdio>

// Turns findings into lines of text and picks a stream for each. PrintFindings walks the list in
// order and calls ConsoleLine, which hands the words from ConsoleAdvice to the shared FindingLine.
std::string ConsoleAdvice(const Finding& finding)
{
    switch (finding.advice) {
    case Advice::ConvertSound: return FormatMessageText(MessageId::ConsoleConvertSound);
    case Advice::AddGauge: return FormatMessageText(MessageId::ConsoleAddGauge, JoinPath(finding.file, "NAME"));
    case Advice::ChangeVolume: return FormatMessageText(MessageId::ConsoleChangeVolume);
    case Advice::CutStart: return FormatMessageText(MessageId::ConsoleCutStart);
    case Advice::RunAsAdministrator: return FormatMessageText(MessageId::ConsoleRunAsAdministrator);
    // Advice with no case above falls back to the shared words, so a new kind prints without a
    // change here.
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
        // Under AllOnStdout the first test fails, so even a Problem goes to stdout.
        const bool err = streams == Streams::ProblemsOnStderr && finding.kind != FindingKind::Done;
        ConsoleWrite(err ? stderr : stdout, ConsoleLine(finding) + "\n");
    }
}
