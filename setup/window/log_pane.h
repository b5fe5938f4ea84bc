// The window's log: what was done, each line as the words layer's findings
// say it, with the window's own advice where its buttons carry that out.
#pragma once

#include "setup/words/finding_words.h"

#include <windows.h>

#include <string>

namespace setup_window {

// The log takes every line the user may be told, however many.
void StartLog(HWND dialog);
void Log(const std::string& line);
// What was done, as its findings say it; a refusal only an administrator
// overcomes offers the window's way out.
void Log(const Findings& said);
// The way out of a folder only an administrator may change.
void OfferRunAsAdministrator();
// The window's words for advice its buttons carry out; offered: the sound
// is offered, and the line below its verdict says what Put it in place does.
std::string WindowAdvice(const Finding& finding, bool offered);
// A finding as the window words it, its paths as the window shows them.
std::string WindowLine(const Finding& finding, bool offered = false);
// The first of the findings so worded, "" for none.
std::string FirstLine(const Findings& said);

} // namespace setup_window
