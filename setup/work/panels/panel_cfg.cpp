// panel.cfg as text: splitting it into lines and sections the way the
// simulator reads it, and the two edits, made on the bytes themselves so
// that line endings, comments, case and spacing elsewhere stay untouched.
#include "setup/work/panels/panel_cfg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The number after a prefix such as "gauge" or "window", or -1.
int NumberAfter(const std::string& name, const char* prefix)
{
    const std::string lower = Lower(name);
    const size_t n = std::char_traits<char>::length(prefix);
    if (lower.size() <= n || lower.compare(0, n, prefix) != 0 || lower.size() - n > PANEL_NUMBER_DIGITS)
        return -1;
    int value = 0;
    for (size_t i = n; i < lower.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(lower[i])))
            return -1;
        value = value * 10 + (lower[i] - '0');
    }
    return value;
}

// A value without a trailing "//" or ";" comment.
std::string WithoutComment(const std::string& value)
{
    size_t cut = value.find("//");
    cut = std::min(cut, value.find(';'));
    return Trim(value.substr(0, cut == std::string::npos ? value.size() : cut));
}

// "VELK_Trim_Sound, 1, 2" or "VELK_Trim_Sound!name, 1, 2": this module.
bool PlacesTrimGauge(const std::string& value)
{
    std::string file = WithoutComment(value);
    file = Trim(file.substr(0, file.find(',')));
    file = Trim(file.substr(0, file.find('!')));
    return Lower(file) == Lower(TRIM_GAUGE_NAME);
}

bool IsComment(const std::string& trimmed)
{
    return trimmed.compare(0, 2, "//") == 0 || trimmed.compare(0, 1, ";") == 0;
}

} // namespace

std::vector<PanelLine> PanelCfgLines(const std::string& text)
{
    std::vector<PanelLine> lines;
    size_t begin = 0;
    int number = 1;
    while (begin < text.size()) {
        size_t newline = text.find('\n', begin);
        PanelLine line;
        line.begin = begin;
        line.lineNumber = number++;
        if (newline == std::string::npos) {
            line.end = line.next = text.size();
        } else {
            line.end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
            line.next = newline + 1;
        }
        lines.push_back(line);
        begin = line.next;
    }
    return lines;
}

PanelByteOrderMark PanelCfgByteOrderMark(const std::string& text)
{
    PanelByteOrderMark mark;
    const size_t at = text.find("\xEF\xBB\xBF");
    if (at == std::string::npos)
        return mark;
    for (const PanelLine& line : PanelCfgLines(text)) {
        if (at < line.next) {
            mark.line = line.lineNumber;
            mark.startsLine = at == line.begin;
            break;
        }
    }
    return mark;
}

std::vector<PanelSection> PanelCfgSections(const std::string& text)
{
    std::vector<PanelSection> sections;
    std::vector<std::pair<int, std::string>> titles;  // of [Window Titles]: WindowNN=title
    for (const PanelLine& line : PanelCfgLines(text)) {
        const std::string raw = text.substr(line.begin, line.end - line.begin);
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || IsComment(trimmed))
            continue;
        if (trimmed[0] == '[') {
            const size_t close = trimmed.find(']');
            if (close == std::string::npos)
                continue;
            PanelSection section;
            section.name = Trim(trimmed.substr(1, close - 1));
            section.window = NumberAfter(section.name, "window");
            section.virtualCockpit = NumberAfter(section.name, "vcockpit") >= 0;
            section.header = line;
            section.lastSetting = line;
            sections.push_back(section);
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos || sections.empty())
            continue;
        PanelSection& section = sections.back();
        const std::string key = Trim(trimmed.substr(0, equals));
        const std::string value = trimmed.substr(equals + 1);
        section.lastSetting = line;
        if (Lower(section.name) == "window titles") {
            if (NumberAfter(key, "window") >= 0)
                titles.push_back({NumberAfter(key, "window"), Trim(WithoutComment(value))});
            continue;
        }
        const int number = NumberAfter(key, "gauge");
        if (number >= 0)
            section.gauges.push_back({line, number, raw, PlacesTrimGauge(value)});
        else if (Lower(key) == "file")
            section.bitmap = WithoutComment(value);
        else if (Lower(key) == "ident")
            section.ident = WithoutComment(value);
        else if (Lower(key) == "visible")
            section.visible = WithoutComment(value) == "0" ? 0 : WithoutComment(value) == "1" ? 1 : -1;
    }
    for (PanelSection& section : sections)
        for (const auto& [window, title] : titles)
            if (section.window >= 0 && !section.virtualCockpit && window == section.window && section.title.empty())
                section.title = title;
    return sections;
}

std::string PanelCfgAlias(const std::string& text)
{
    bool inFltsim = false;
    for (const PanelLine& line : PanelCfgLines(text)) {
        const std::string trimmed = Trim(text.substr(line.begin, line.end - line.begin));
        if (trimmed.empty() || IsComment(trimmed))
            continue;
        if (trimmed[0] == '[') {
            const size_t close = trimmed.find(']');
            inFltsim = close != std::string::npos && Lower(Trim(trimmed.substr(1, close - 1))) == "fltsim";
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (inFltsim && equals != std::string::npos && Lower(Trim(trimmed.substr(0, equals))) == "alias")
            return WithoutComment(trimmed.substr(equals + 1));
    }
    return "";
}

const PanelSection* PanelCfgWindow(const std::vector<PanelSection>& sections, int window)
{
    for (const PanelSection& section : sections) {
        if (section.window == window)
            return &section;
    }
    return nullptr;
}

const PanelSection* PanelCfgMainWindow(const std::vector<PanelSection>& sections, WindowChoice* why)
{
    const PanelSection* firstOpen = nullptr;
    const PanelSection* first = nullptr;
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        if (Lower(section.ident) == "main_panel" || section.ident == "0") {
            *why = WindowChoice::MainPanel;
            return &section;
        }
        if (firstOpen == nullptr && section.visible == 1)
            firstOpen = &section;
        if (first == nullptr)
            first = &section;
    }
    if (firstOpen != nullptr) {
        *why = WindowChoice::FirstOpen;
        return firstOpen;
    }
    if (const PanelSection* window00 = PanelCfgWindow(sections, 0)) {
        *why = WindowChoice::Window00;
        return window00;
    }
    *why = WindowChoice::First;
    return first;
}

bool PanelCfgHasVirtualCockpit(const std::vector<PanelSection>& sections)
{
    for (const PanelSection& section : sections)
        if (section.virtualCockpit)
            return true;
    return false;
}

std::vector<PanelGaugeGap> PanelCfgGaugeGaps(const PanelSection& section)
{
    std::vector<int> numbers;
    for (const PanelGauge& gauge : section.gauges)
        numbers.push_back(gauge.number);
    std::sort(numbers.begin(), numbers.end());
    std::vector<PanelGaugeGap> gaps;
    int expected = 0;
    for (int n : numbers) {
        if (expected < n)
            gaps.push_back({expected, n - 1});
        expected = std::max(expected, n + 1);
    }
    return gaps;
}

std::string PanelCfgTrimGaugeLine(const PanelSection& section, int x, int y)
{
    int next = 0;
    for (const PanelGauge& gauge : section.gauges)
        next = std::max(next, gauge.number + 1);
    // Past the six digits a gauge line may have, the line would be no gauge
    // line, and remove could not find it: the first free number instead.
    if (next > PANEL_GAUGE_MOST) {
        const std::vector<PanelGaugeGap> gaps = PanelCfgGaugeGaps(section);
        next = gaps.empty() ? PANEL_GAUGE_MOST : gaps.front().first;
    }
    char line[96];
    std::snprintf(line, sizeof line, "gauge%02d=%s, %d, %d", next, TRIM_GAUGE_NAME, x, y);
    return line;
}

std::string PanelCfgAddLine(const std::string& text, const PanelSection& section, const std::string& line,
                            int* lineNumber)
{
    const PanelLine& after = section.gauges.empty() ? section.lastSetting : section.gauges.back().line;
    *lineNumber = after.lineNumber + 1;
    std::string result = text;
    if (after.next > after.end) {
        // Ends like the line it follows.
        result.insert(after.next, line + text.substr(after.end, after.next - after.end));
    } else {
        // After a last line without an ending: that line gets the file's
        // usual ending, and the file still ends without one.
        const size_t newline = text.find('\n');
        std::string ending = "\r\n";
        // A stray carriage return at the very end stays the last line's
        // own, followed by a whole CR LF, so that removing the line gives
        // the file back as it was.
        if (newline != std::string::npos && text.back() != '\r')
            ending = newline > 0 && text[newline - 1] == '\r' ? "\r\n" : "\n";
        result.insert(after.next, ending + line);
    }
    return result;
}

std::string PanelCfgRemoveTrimGauge(const std::string& text, const std::vector<PanelSection>& sections)
{
    std::vector<size_t> removed;  // line begins
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        for (const PanelGauge& gauge : section.gauges) {
            if (gauge.isTrimGauge)
                removed.push_back(gauge.line.begin);
        }
    }
    std::string result;
    bool lastRemoved = false;
    size_t lastKeptEnd = 0;     // where the last kept line's text ends in result
    bool lastKeptText = false;  // that line has text: a blank line is never where add puts it
    for (const PanelLine& line : PanelCfgLines(text)) {
        lastRemoved = std::find(removed.begin(), removed.end(), line.begin) != removed.end();
        if (lastRemoved)
            continue;
        result += text.substr(line.begin, line.end - line.begin);
        lastKeptEnd = result.size();
        lastKeptText = line.end > line.begin;
        result += text.substr(line.end, line.next - line.end);
    }
    // A removed last line without an ending: the line before it becomes the
    // last and loses its ending, as it was before the gauge was added; a
    // blank line before it keeps its ending, or it would be gone too.
    if (lastRemoved && lastKeptText && !text.empty() && text.back() != '\n')
        result.resize(lastKeptEnd);
    return result;
}
