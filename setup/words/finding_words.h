// A finding as a line, and the advice both faces give alike.
#pragma once

#include "setup/work/findings.h"

#include <string>

// The words of the advice both faces give alike; "" for the advice each
// face words itself (ConvertSound, AddGauge) and for None.
std::string AdviceWords(Advice advice);

// A finding as both faces show it: "FILE line N: TEXT; ADVICE", "FILE:
// TEXT", or the text alone; `advice` is the face's words for its advice.
std::string FindingLine(const Finding& f, const std::string& advice = "");
