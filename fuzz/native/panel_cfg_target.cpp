// panel.cfg's parser and editor on any bytes: the sections, the alias, the
// free gauge numbers, and adding the trim gauge then removing it, which must
// give the file back byte for byte.
#include "setup/work/panels/panel_cfg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<PanelSection> sections = PanelCfgSections(text);
    PanelCfgAlias(text);
    for (const PanelSection& section : sections) {
        // One run per gap, each inside the numbers, in order: a gauge999999=
        // costs one run.
        const std::vector<PanelGaugeGap> gaps = PanelCfgGaugeGaps(section);
        if (gaps.size() > section.gauges.size())
            std::abort();
        for (size_t i = 0; i < gaps.size(); ++i)
            if (gaps[i].first < 0 || gaps[i].last < gaps[i].first || (i > 0 && gaps[i].first <= gaps[i - 1].last + 1))
                std::abort();
        if (section.window < 0)
            continue;
        // Only a file without the gauge comes back whole: removing takes
        // out every line that places it.
        bool placed = false;
        for (const PanelSection& s : sections)
            for (const PanelGauge& g : s.gauges)
                placed = placed || (g.isTrimGauge && s.window >= 0);
        if (placed)
            break;
        int lineNumber = 0;
        const std::string line = PanelCfgTrimGaugeLine(section, 12, 34);
        const std::string added = PanelCfgAddLine(text, section, line, &lineNumber);
        const std::string removed = PanelCfgRemoveTrimGauge(added, PanelCfgSections(added));
        if (removed != text)
            std::abort();
        break;
    }
    return 0;
}
