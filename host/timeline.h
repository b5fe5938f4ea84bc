// The timeline a run follows: one row per update, the tick count and the
// trim to show the module.
#pragma once

#include <string>
#include <vector>

struct TimelineRow {
    double tick;
    double trim;
};

// The pilot-like default: the trim wheel rolled in steps, pauses, rolled
// back, and a fast roll inside the hold-off; one row per tick.
std::vector<TimelineRow> DefaultTimeline();
// Rows of "tick,trim"; blank lines, lines starting with '#' and a first line
// "tick,trim" are skipped. False with a message naming the line.
bool ParseTimeline(const std::string& text, const std::string& name, std::vector<TimelineRow>& rows,
                   std::string& error);
bool ReadTimeline(const std::string& path, std::vector<TimelineRow>& rows, std::string& error);
