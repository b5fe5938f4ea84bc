// A Unix path of the build as Windows programs under Wine reach it: through
// drive Z:, with backslashes.
#pragma once

#include <string>

inline std::string FromUnix(const char* path)
{
    std::string windows = std::string("Z:") + path;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    return windows;
}
