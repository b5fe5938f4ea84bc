// The make-sound command: its help, its command line, and what it prints;
// the work is MakeSound (setup/work/work.h).
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/work.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintHelp()
{
    printf("usage: VELK_Trim_Sound_Setup make-sound IN.wav OUT.wav\n"
           "\n"
           "Writes OUT.wav, a sound the gauge plays, from IN.wav: 16-bit plain PCM at\n"
           "the same sample rate, mono kept mono, stereo kept stereo, more channels\n"
           "mixed down to stereo, cut at 0.7 s (the most the gauge plays) with a\n"
           "5 ms fade so that the cut does not click. IN may hold PCM of 8, 16, 24\n"
           "or 32 bits or floating-point samples of 32 or 64 bits, plain or in the\n"
           "extensible form; export other formats (ADPCM, A-law, MP3...) as PCM\n"
           "from your sound editor first. IN is never changed; OUT is written\n"
           "whole or not at all.\n"
           "\n"
           "Exit status: 0 OUT written, 1 a problem (nothing written), 2 a bad\n"
           "command line.\n");
}

}  // namespace

int MakeSoundCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv);
    if (line.help) {
        PrintHelp();
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("make-sound", line.unknown);
    if (line.names.size() != 2) {
        fprintf(stderr, "make-sound: needs IN.wav and OUT.wav%s (try make-sound --help)\n",
                line.names.size() > 2 ? "; a name with spaces goes in quotes" : "");
        return 2;
    }
    Findings said;
    const int code = MakeSound(line.names[0], line.names[1], said);
    PrintFindings(said, Streams::ProblemsOnStderr);
    return code;
}
