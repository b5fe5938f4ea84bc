// Stand-ins for the sound commands, built only while their sources are not
// yet in the tree: each says so and reports a problem.
#include "commands.h"

#include <cstdio>

int CheckSoundCommand(int, char** argv)
{
    std::fprintf(stderr, "VELK_Trim_Sound_Setup %s: not in this build\n", argv[0]);
    return 1;
}

int MakeSoundCommand(int, char** argv)
{
    std::fprintf(stderr, "VELK_Trim_Sound_Setup %s: not in this build\n", argv[0]);
    return 1;
}

SoundVerdict CheckSoundVerdict(const std::string&)
{
    return {false, "cannot say: check-sound is not in this build"};
}
