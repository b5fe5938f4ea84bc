// Telling a write that Windows keeps for administrators from other refused
// writes: a folder such as Program Files lets a program that is not
// elevated read but not write, and the way out is to run it elevated.
#pragma once

#include "setup/work/file_replace.h"
#include "setup/work/findings.h"
#include "setup/work/process_token.h"

// The refusal of a write step that failed with error: AdminOnly when the
// platform denied access (or a privilege) and the process is not elevated,
// else the platform's refusal as it is. Moving over an existing file is
// not asked here: another program holding it open is refused the same way.
FileProblem WriteRefused(FileStep step, unsigned long error);
// The same decision for a given elevation, for what cannot be run both ways.
FileProblem WriteRefused(FileStep step, unsigned long error, bool elevated);

// The advice a refusal carries: RunAsAdministrator for AdminOnly, else None.
Advice RefusalAdvice(const FileProblem& problem);
