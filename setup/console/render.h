// What the console prints of the work's findings, and on which stream: the
// kind of a finding and the command decide, the work does not.
#pragma once

#include "setup/work/findings.h"

enum class Streams {
    AllOnStdout,       // status: its problems are what it found, on stdout with the rest
    ProblemsOnStderr,  // add, remove, make-sound: refusals and warnings on stderr
};

void PrintFindings(const Findings& said, Streams streams);
