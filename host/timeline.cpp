// The timeline a run follows: the built-in pilot and rows read from a CSV
// file of "tick,trim".
#include "host/timeline.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/host_parts.h"

using host_parts::Format;

namespace {

// Builds the rows of a run, either in memory by DefaultTimeline or from text. ReadTimeline loads a
// file whole and hands it to ParseTimeline, which trims each line, splits it at its single comma
// and converts both halves with ParseNumber. The first bad line ends the parse with a message, and
// rows stored before it stay in the caller's vector.
std::string Trimmed(std::string s)
{
    size_t first = s.find_first_not_of(" \t\r");
    size_t last = s.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// strtod must use up the whole trimmed field, so "12x" fails, as do "inf", "nan" and an
// overflowing "1e999". A failed conversion may still have overwritten value.
bool ParseNumber(const std::string& field, double& value)
{
    std::string text = Trimmed(field);
    if (text.empty())
        return false;
    char* end = nullptr;
    value = strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

std::vector<TimelineRow> DefaultTimeline()
{
    std::vector<TimelineRow> rows;
    double trim = 0;
    // The tick is the row's own index, so ticks run on from 0 without gaps across all calls.
    auto hold = [&](int ticks) {
        for (int i = 0; i < ticks; ++i)
            rows.push_back({static_cast<double>(rows.size()), trim});
    };
    // A roll adds one row itself, so roll plus hold(17) spans 18 rows, the same second as
    // hold(18).
    auto roll = [&](double step) {
        trim += step;
        hold(1);
    };
    hold(18);  // a second at rest
    for (int i = 0; i < 4; ++i) {  // rolled forward in steps a second apart
        roll(500);
        hold(17);
    }
    hold(36);  // a pause
    for (int i = 0; i < 4; ++i) {  // rolled back
        roll(-500);
        hold(17);
    }
    hold(18);
    for (int i = 0; i < 6; ++i)  // a fast roll, one step per tick, inside the hold-off
        roll(450);
    hold(30);
    // Undoes the six steps above exactly: 6 * 450 = 2700.
    roll(-2700);  // back to neutral in one go
    hold(18);
    return rows;
}

bool ParseTimeline(const std::string& text, const std::string& name, std::vector<TimelineRow>& rows,
                   std::string& error)
{
    rows.clear();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::string compact;
        for (char c : line)
            if (c != ' ' && c != '\t')
                compact += static_cast<char>(tolower(static_cast<unsigned char>(c)));
        // Matched without blanks or case, so "Tick , Trim" passes too; once a row is stored, the
        // same text is an error.
        if (rows.empty() && compact == "tick,trim")
            continue;
        size_t comma = line.find(',');
        TimelineRow row{};
        if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos ||
            !ParseNumber(line.substr(0, comma), row.tick) || !ParseNumber(line.substr(comma + 1), row.trim)) {
            error = Format("%s:%d: expected \"tick,trim\" with two numbers, found \"%s\"", name.c_str(), number,
                           line.c_str());
            return false;
        }
        rows.push_back(row);
    }
    if (rows.empty()) {
        error = name + ": the timeline has no rows";
        return false;
    }
    return true;
}

bool ReadTimeline(const std::string& path, std::vector<TimelineRow>& rows, std::string& error)
{
    // Binary mode keeps the CR of CRLF line ends; Trimmed drops it.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot read the timeline file";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseTimeline(text.str(), path, rows, error);
}
