// The console's streams: each line of a command's findings on stdout or stderr.
#include "setup/console/render.h"

#include <cstdio>

void PrintSaid(const Said& said)
{
    for (const SaidLine& line : said.lines)
        std::fprintf(line.problem ? stderr : stdout, "%s\n", line.text.c_str());
}
