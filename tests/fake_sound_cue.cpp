// Stand-in for the sound cue that records the calls the trim watcher makes.
#include "fake_sound_cue.h"

std::string soundCueCalls;

void SoundCueReleaseBuffer() { soundCueCalls += 'R'; }
void SoundCueLoad() { soundCueCalls += 'L'; }
void SoundCuePlayIfIdle() { soundCueCalls += 'P'; }
