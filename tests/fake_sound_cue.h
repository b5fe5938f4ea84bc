#pragma once

#include <string>

// One letter per call, in order: R release, L load, P play.
extern std::string soundCueCalls;
