// The make-sound command: its help, its command line, and what it prints;
// the work is MakeSound (setup/work/work.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/work.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The volumes make-sound takes, in percent: from a whisper to what still
// makes sense of a quiet recording; louder than it can go is limited anyway.
constexpr double VOLUME_LEAST = 1;
// Both ends count as allowed in ReadPercent, and PrintHelp prints them from here. The refusal in
// MakeSoundCommand spells out "from 1 to 1000" in its own text, so a change to either bound must
// be made there as well.
constexpr double VOLUME_MOST = 1000;

void PrintHelp()
{
    // The text is a printf format: its two %g take VOLUME_LEAST and VOLUME_MOST in that order, and
    // a percent sign meant literally would have to be doubled.
    ConsolePrintf(stdout, "usage: VELK_Trim_Sound_Setup make-sound [--volume PERCENT] [--keep-start] IN OUT.wav\n"
           "\n"
           "Writes OUT.wav, a sound the gauge plays, from IN: 16-bit plain PCM at\n"
           "the same sample rate, mono kept mono, stereo kept stereo, more channels\n"
           "mixed down to stereo, cut at 0.7 s (the most the gauge plays) with a\n"
           "5 ms fade so that the cut does not click.\n"
           "\n"
           "IN may be a WAV file of PCM (8, 16, 24 or 32 bits) or floating-point\n"
           "samples, plain or in the extensible form; a compressed WAV (Microsoft\n"
           "or IMA ADPCM, A-law, mu-law, GSM 6.10, MP3 inside a WAV), decoded by\n"
           "this PC's own codecs; or an MP3 file. Ogg, FLAC, AAC, M4A and WMA files\n"
           "are not taken: export them as WAV from your sound editor first.\n"
           "\n"
           "Silence before the sound starts is cut to 5 ms, so that the gauge\n"
           "plays it as the trim wheel moves and not later.\n"
           "\n"
           "  --volume PERCENT  play it louder or quieter: 50 is half as loud in\n"
           "                    the samples, 200 twice; %g to %g, default 100\n"
           "                    (unchanged). A volume that would clip is lowered\n"
           "                    to the loudest that does not, and said so.\n"
           "  --keep-start      keep the silence before the sound starts\n"
           "\n"
           "IN is never changed; OUT is written whole or not at all.\n"
           "\n"
           "Exit status: 0 OUT written, 1 a problem (nothing written), 2 a bad\n"
           "command line.\n",
           VOLUME_LEAST, VOLUME_MOST);
}

// "60", "60%", "150.5": a percent within the volumes taken, or -1.
double ReadPercent(const std::string& value)
{
    // strtod leaves end at the first character it did not use. When it reads no number, end stays
    // at the start, which is how an empty value is refused. After the number only the end of the
    // text or one final "%" may follow: "60%" gives 60, while "60 %" and "60%x" give -1.
    char* end = nullptr;
    const double percent = strtod(value.c_str(), &end);
    if (end == value.c_str() || (*end != '\0' && !(end[0] == '%' && end[1] == '\0')))
        return -1;
    // -1 can mark a refusal because it lies below the least volume. A NaN fails both comparisons
    // and an infinity fails the upper one, so neither gets through.
    return percent >= VOLUME_LEAST && percent <= VOLUME_MOST ? percent : -1;
}

}  // namespace

int MakeSoundCommand(int argc, char** argv)
{
    const CommandLine line = ReadCommandLine(argc, argv, {{"--volume", true}, {"--keep-start", false}});
    if (line.help) {
        PrintHelp();
        return 0;
    }
    if (!line.unknown.empty())
        return UnknownOption("make-sound", line.unknown);
    SoundOptions options;
    // Options are taken in the order given, so of two good --volume values the last one counts,
    // while a bad one anywhere ends the command before any work is done.
    for (const auto& [option, value] : line.options) {
        if (option == "--keep-start")
            options.keepStart = true;
        else if ((options.volumePercent = ReadPercent(value)) < 0)
            return BadCommandLine("make-sound", "--volume needs a percent from 1 to 1000, such as 60 or 150");
    }
    // IN and OUT.wav must both be there and nothing else. Three names most often come from an
    // unquoted space, as in "my horn.wav out.wav", so only then is the hint about quotes added.
    if (line.names.size() != 2) {
        ConsolePrintf(stderr, "make-sound: needs IN and OUT.wav%s (try make-sound --help)\n",
                line.names.size() > 2 ? "; a name with spaces goes in quotes" : "");
        return 2;
    }
    // MakeSound fills the list as it works and it is printed afterwards, whatever the result; its
    // code then becomes the exit status unchanged.
    Findings said;
    const int code = MakeSound(line.names[0], line.names[1], said, options);
    PrintFindings(said, Streams::ProblemsOnStderr);
    return code;
}
