// The make-sound command: its help, its command line, and what it prints:
// IN's conversion, a plan as Put it in place makes one (sound_plan.h),
// written to OUT whole or not at all and never over IN, or put in place when
// OUT is the gauge's sound.
#include "setup/words/sound_words.h"
#include "setup/console/console_text.h"
#include "setup/console/commands.h"
#include "setup/console/options.h"
#include "setup/console/render.h"
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_plan.h"
#include "setup/words/message_text.h"
#include "setup/words/numbers.h"
#include "setup/words/file_words.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void PrintHelp()
{
    ConsoleWrite(stdout, FormatMessageText(MessageId::MakeSoundHelp, ShortNumberWords(SOUND_VOLUME_LEAST), ShortNumberWords(SOUND_VOLUME_MOST)));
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

// Writing the gauge's sound is putting it in place: the same one backup.
Findings MakeSoundInPlaceFindings(const std::string& in, const std::string& out, const SoundOptions& options)
{
    Findings said;
    const SoundPlan made = PlanConversion(CheckSoundOnce(FullPath(in)), options);
    SayConversion(in, made, said);
    if (made.kind != SoundPlanKind::Convert)
        return said;
    const SoundPlaced placed = PutSoundInPlace(RunSimulatorFolder(), made);
    if (!placed.Done()) {
        said.Add(FindingKind::Problem, out, 0, FormatMessageText(MessageId::NothingWritten, FileProblemWords(placed.problem)), RefusalAdvice(placed.problem));
        return said;
    }
    said.Done(out, ConversionWords(made));
    if (!placed.backup.empty())
        said.Done(placed.backup, BackupWords(placed));
    return said;
}

}  // namespace

int MakeSound(const std::string& in, const std::string& out, Findings& said, const SoundOptions& options)
{
    if (SameFile(in, out)) {
        said.Problem(out, FormatMessageText(MessageId::OutIsIn));
        return 1;
    }
    const SoundPlan made = PlanConversion(CheckSoundOnce(in), options);
    SayConversion(in, made, said);
    if (made.kind != SoundPlanKind::Convert)
        return 1;
    FileProblem problem;
    if (!WriteWholeFile(out, made.wav, &problem)) {
        said.Add(FindingKind::Problem, out, 0, NotWrittenWords(problem), RefusalAdvice(problem));
        return 1;
    }
    said.Done(out, ConversionWords(made));
    return 0;
}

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
            return BadCommandLine("make-sound", FormatMessageText(MessageId::VolumeNeedsPercent, ShortNumberWords(SOUND_VOLUME_LEAST),
                                                                  ShortNumberWords(SOUND_VOLUME_MOST)));
    }
    if (line.names.size() != 2) {
        ConsoleWrite(stderr, line.names.size() > 2 ? FormatMessageText(MessageId::MakeSoundNeedsTwoSpaces) : FormatMessageText(MessageId::MakeSoundNeedsTwo));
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
