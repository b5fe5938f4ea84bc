// The settings of the long runs (soak, live change): whole numbers from the
// environment, read one way by every test that a tool lengthens.
#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

// A value that is not a whole number ends the test, rather than being read
// as 0 (a tool's --help passed on as a count, say); unset, empty or 0 is
// the fallback.
inline size_t Setting(const char* name, size_t fallback)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value, &end, 10);
    if (*value < '0' || *value > '9' || *end)
        throw std::invalid_argument(std::string(name) + "=" + value + " is not a whole number");
    return number > 0 ? size_t(number) : fallback;
}
