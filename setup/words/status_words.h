// The words of status and of the gauge module check: the gauge, the sound
// in place and every other item, for the console's status and the window
// alike.
#pragma once

#include "setup/words/finding_words.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/status.h"
#include "setup/words/panel_words.h"

#include <string>

// Why a file is not this gauge module: "not a gauge module (...)".
std::string ModuleProblemWords(const ModuleProblem& problem);
// add without the gauge module in the simulator folder, or with another there.
std::string NoGaugeModuleWords(const ModuleProblem& problem);

// The gauge module: what it is, then its release against this program's.
Findings GaugeStatusWords(const GaugeStatus& gauge);
// The sound in place: the check's verdict, then whether it is the release's.
Findings SoundStatusWords(const SoundStatus& sound);
// Every other item, as a finding of its kind; folder as status was given it.
Finding StatusItemWords(const StatusItem& item, const std::string& folder, Face face);
