// A Unix path of the build as Windows programs under Wine reach it: through
// drive Z:, with backslashes; and back, for the Unix programs a test starts.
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

// A path on drive Z: as Unix names it; any other path is left as it is.
inline std::string ToUnix(const std::string& path)
{
    std::string unix = path.compare(0, 2, "Z:") == 0 ? path.substr(2) : path;
    for (char& c : unix)
        if (c == '\\')
            c = '/';
    return unix;
}
