// panel.cfg's parser and editor on any bytes: the sections, the alias, the
// window add picks and the windows asked for by number, the free gauge
// numbers; adding the trim gauge to each window then removing it, which
// must give the file back byte for byte; and taking out the trim gauge
// lines the file already holds, which must leave every other line as it
// was, in order.
#include "setup/work/panels/panel_cfg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each window section checked for the add and the removal, at most.
constexpr size_t WINDOWS_TRIED = 8;

bool Placed(const std::vector<PanelSection>& sections)
{
    for (const PanelSection& s : sections)
        for (const PanelGauge& g : s.gauges)
            if (g.isTrimGauge && s.window >= 0)
                return true;
    return false;
}

// The text of each line, in order, but the trim gauge lines of windows.
std::vector<std::string> KeptLines(const std::string& text, const std::vector<PanelSection>& sections)
{
    std::vector<size_t> trim;
    for (const PanelSection& s : sections)
        for (const PanelGauge& g : s.gauges)
            if (g.isTrimGauge && s.window >= 0)
                trim.push_back(g.line.begin);
    std::vector<std::string> kept;
    for (const PanelLine& line : PanelCfgLines(text)) {
        bool removed = false;
        for (size_t begin : trim)
            removed = removed || begin == line.begin;
        if (!removed)
            kept.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return kept;
}

void CheckWindows(const std::vector<PanelSection>& sections)
{
    bool anyWindow = false;
    for (const PanelSection& s : sections) {
        if (s.window < 0)
            continue;
        anyWindow = true;
        // By its number: the first section of that number.
        const PanelSection* found = PanelCfgWindow(sections, s.window);
        if (found == nullptr || found->window != s.window || found > &s)
            std::abort();
    }
    WindowChoice why = WindowChoice::First;
    const PanelSection* main = PanelCfgMainWindow(sections, &why);
    if ((main != nullptr) != anyWindow)
        std::abort();
    if (main != nullptr) {
        if (main < sections.data() || main >= sections.data() + sections.size() || main->window < 0)
            std::abort();
        if ((why == WindowChoice::FirstOpen && main->visible != 1) || (why == WindowChoice::Window00 && main->window != 0))
            std::abort();
    }
    PanelCfgHasVirtualCockpit(sections);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    PanelCfgAlias(text);
    CheckWindows(sections);
    for (const PanelSection& section : sections) {
        // One run per gap, each inside the numbers, in order: a gauge999999=
        // costs one run.
        const std::vector<PanelGaugeGap> gaps = PanelCfgGaugeGaps(section);
        if (gaps.size() > section.gauges.size())
            std::abort();
        for (size_t i = 0; i < gaps.size(); ++i)
            if (gaps[i].first < 0 || gaps[i].last < gaps[i].first || (i > 0 && gaps[i].first <= gaps[i - 1].last + 1))
                std::abort();
    }

    if (Placed(sections)) {
        // The uninstall's removal of what is there: every other line kept,
        // in order, and nothing of the gauge left in any window.
        const std::string removed = PanelCfgRemoveTrimGauge(text, sections);
        const std::vector<PanelSection> after = PanelCfgSections(removed);
        if (Placed(after) || KeptLines(removed, after) != KeptLines(text, sections))
            std::abort();
        return 0;
    }
    // Only a file without the gauge comes back whole: removing takes out
    // every line that places it.
    size_t tried = 0;
    for (const PanelSection& section : sections) {
        if (section.window < 0)
            continue;
        if (++tried > WINDOWS_TRIED)
            break;
        int lineNumber = 0;
        const std::string line = PanelCfgTrimGaugeLine(section, 12, 34);
        const std::string added = PanelCfgAddLine(text, section, line, &lineNumber);
        const std::vector<PanelSection> withGauge = PanelCfgSections(added);
        if (!Placed(withGauge))
            std::abort();
        if (PanelCfgRemoveTrimGauge(added, withGauge) != text)
            std::abort();
    }
    return 0;
}
