// What the console prints of the work's findings, and on which stream.
#pragma once

#include "setup/work/said.h"

void PrintSaid(const Said& said);
