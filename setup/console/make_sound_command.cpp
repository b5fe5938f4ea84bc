// The make-sound command: its help, its command line, and what it prints;
// the work is MakeSound (setup/work/work.h).
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/words.h"
#include "setup/work/work.h"
#include "setup/work/numbers.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void PrintHelp()
{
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
           "IN is never changed; OUT is written whole or not at all. OUT as the\n"
           "gauge's own Sound\\VELK_Trim_Sound.wav is put in place as the window\n"
           "puts one: the sound there before kept once as its .bak.\n"
           "\n"
           "Exit status: 0 OUT written, 1 a problem (nothing written), 2 a bad\n"
           "command line.\n",
           SOUND_VOLUME_LEAST, SOUND_VOLUME_MOST);
}

// "60", "60%", "150.5": a percent the work takes (sound_level.h), or -1.
double ReadPercent(const std::string& value)
{
    char* end = nullptr;
    const double percent = strtod(value.c_str(), &end);
    if (end == value.c_str() || (*end != '\0' && !(end[0] == '%' && end[1] == '\0')))
        return -1;
    return SoundVolumeTaken(percent) ? percent : -1;
}

std::string Number(double value)
{
    return ShortNumberWords(value);
}

// Writing the gauge's sound is putting it in place: the same one backup.
Findings MakeSoundInPlaceFindings(const std::string& in, const std::string& out, const SoundOptions& options)
{
    Findings said;
    SoundConversion made;
    const SoundPlaced placed = MakeSoundInPlace(RunSimulatorFolder(), in, options, &made);
    SayConversion(in, made, said);
    if (!made.Made())
        return said;
    if (!placed.Done()) {
        said.Add(FindingKind::Problem, out, 0, FileProblemWords(placed.problem) + "; nothing written", RefusalAdvice(placed.problem));
        return said;
    }
    said.Done(out, ConversionWords(made));
    if (!placed.backup.empty())
        said.Done(placed.backup, placed.marked ? SOUND_MARK_MADE : SOUND_BACKUP_MADE);
    return said;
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
    for (const auto& [option, value] : line.options) {
        if (option == "--keep-start")
            options.keepStart = true;
        else if ((options.volumePercent = ReadPercent(value)) < 0)
            return BadCommandLine("make-sound", "--volume needs a percent from " + Number(SOUND_VOLUME_LEAST) + " to " +
                                                    Number(SOUND_VOLUME_MOST) + ", such as 60 or 150");
    }
    if (line.names.size() != 2) {
        ConsolePrintf(stderr, "make-sound: needs IN and OUT.wav%s (try make-sound --help)\n",
                line.names.size() > 2 ? "; a name with spaces goes in quotes" : "");
        return 2;
    }
    const std::string& in = line.names[0];
    const std::string& out = line.names[1];
    Findings said;
    if (!SameFile(in, out) && IsGaugeSoundOf(RunSimulatorFolder(), out)) {
        SayRunFolder();
        said = MakeSoundInPlaceFindings(in, out, options);
        PrintFindings(said, Streams::ProblemsOnStderr);
        return said.AnyProblem() ? 1 : 0;
    }
    // IN by its full path, named as typed: the wave reader would look for a
    // relative name in the program's own folder first.
    const int code = MakeSound(FullPath(in), out, said, options);
    for (Finding& finding : said.list)
        if (finding.file == FullPath(in))
            finding.file = in;
    PrintFindings(said, Streams::ProblemsOnStderr);
    return code;
}
