// Where the build put what the tests load and run, as Windows paths: the
// build names its files as Unix paths, which Wine reaches through drive Z:.
#pragma once

#include <string>

#include "testrig/unix_path.h"

// The built module, VELK_Trim_Sound.gau (TRIM_MODULE_PATH comes from the
// rig's build, for every program that links it).
inline std::string TrimModulePath()
{
    return FromUnix(TRIM_MODULE_PATH);
}
