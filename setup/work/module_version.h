// A gauge module's version, read from the module file's own version
// resource, and the release this setup program came with, so that a module
// from another release shows its own version and is told apart.
#pragma once

#include <string>

struct ModuleVersion {
    unsigned part[4] = {};  // 1.0.0.1 as {1, 0, 0, 1}
};

// The file version of the module's version resource; false when it has
// none, or one that does not hold a fixed version record within the module.
bool ReadModuleVersion(const std::string& path, ModuleVersion* version);
// The release this program came with: the gauge module's version when it was built.
ModuleVersion ThisRelease();
// "1.0.0.1".
std::string VersionText(const ModuleVersion& version);
// Below 0 when a is older than b, 0 when the same, above 0 when newer.
int CompareVersions(const ModuleVersion& a, const ModuleVersion& b);
