// slider_stop_bench.exe: what one stop of the setup window's volume slider
// costs for an offered sound, as counts, not seconds: the files opened and
// the codec runs (ACM streams opened, and the pieces they convert) of the
// plan made at that stop, counted through the program's import table. The
// sound is offered at 100 % first, as a drop does, and stopped at 60 %, as
// the window plans it: from the check made when it was offered.
//   slider_stop_bench FILE...
#include "setup/work/sounds/sound_plan.h"
#include "testrig/import_counts.h"

#include <cstdio>
#include <string>

namespace {

const char* KindName(SoundPlanKind kind)
{
    switch (kind) {
    case SoundPlanKind::Copy: return "copy";
    case SoundPlanKind::Convert: return "convert";
    case SoundPlanKind::Refuse: return "refuse";
    }
    return "?";
}

void Print(const char* what, const ImportCounts& n)
{
    printf("  %-14s %ld file opens, %ld decodes (%ld ACM conversions)\n", what, n.fileOpens, n.codecStreams,
           n.codecPieces);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) == "--help") {
        printf("usage: slider_stop_bench FILE...\n"
               "Counts the file opens and the decodes of the plan one volume slider stop makes.\n");
        return argc < 2 ? 2 : 0;
    }
    CountImports counting;
    if (!counting.Installed()) {
        fprintf(stderr, "slider_stop_bench: a counted function is missing from the import table\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        counting.Taken();
        const SoundPlan offered = PlanSound(CheckSoundOnce(path), {100, false});
        const ImportCounts offering = counting.Taken();
        const SoundPlan stopped = PlanSound(offered.check, {60, false});
        const ImportCounts stop = counting.Taken();
        printf("%s (offered: %s, at 60 %%: %s)\n", path.c_str(), KindName(offered.kind), KindName(stopped.kind));
        Print("offered:", offering);
        Print("slider stop:", stop);
    }
    return 0;
}
