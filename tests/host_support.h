// What the panel host's tests share: the small fake gauge modules by name,
// the four rows they are run along, and a run's options with its trace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/panel_host.h"
// Address, as the tests of the real module have it.
#include "testrig/gauge_in_host.h"

inline std::string Fake(const std::string& name)
{
    return FAKE_GAUGE_DIR "/" + name + ".gau";
}

// The fake module plays whenever the trim has moved 400 since its last play.
inline const std::vector<TimelineRow> fourRows = {{10, 0}, {11, 450}, {12, 550}, {13, 50}};

inline RunOptions Fast(std::vector<std::string>* trace = nullptr)
{
    RunOptions options;
    if (trace)
        options.trace = [trace](const std::string& line) { trace->push_back(line); };
    return options;
}
