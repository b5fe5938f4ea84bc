// The console's streams: each finding of a command, one line, on stdout or
// stderr.
#include "setup/console/render.h"

#include <cstdio>

void PrintFindings(const Findings& said, Streams streams)
{
    for (const Finding& finding : said.list) {
        const bool err = streams == Streams::ProblemsOnStderr && finding.kind != FindingKind::Done;
        std::fprintf(err ? stderr : stdout, "%s\n", FindingLine(finding).c_str());
    }
}
