// What the console prints of the findings (finding_words.h): each one's
// line, with the console's own words for advice its commands carry out, and
// its stream, which the kind of the finding and the command decide.
#pragma once

#include "setup/words/finding_words.h"

#include <string>

// "make one with make-sound", "add it with VELK_Trim_Sound_Setup add ...".
std::string ConsoleAdvice(const Finding& finding);
// The finding's line as the console prints it.
std::string ConsoleLine(const Finding& finding);

enum class Streams {
    AllOnStdout,       // status, check-sound: what they found is their output, problems too
    ProblemsOnStderr,  // add, remove, make-sound: refusals and warnings on stderr
};
void PrintFindings(const Findings& said, Streams streams);

// add's and remove's answers and remove --all's and uninstall's, in the
// console's words: done on stdout, warnings and refusals on stderr. The
// command's exit code: 0 done, 1 a problem.
struct PanelChange;
struct GaugeRemoval;
int PrintPanelChange(const PanelChange& change);
int PrintGaugeRemoval(const GaugeRemoval& removal);
