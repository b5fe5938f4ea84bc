// What add, remove, remove --all and uninstall did, on the console: the
// shared words (panel_words.h), done on stdout, warnings and refusals on
// stderr.
#include "setup/console/render.h"

#include "setup/work/panels/panel_edit.h"
#include "setup/work/uninstall.h"
#include "setup/words/panel_words.h"

int PrintPanelChange(const PanelChange& change)
{
    PrintFindings(PanelChangeWords(change, Face::Console), Streams::ProblemsOnStderr);
    return change.Succeeded() ? 0 : 1;
}

int PrintGaugeRemoval(const GaugeRemoval& removal)
{
    PrintFindings(GaugeRemovalWords(removal), Streams::ProblemsOnStderr);
    // Here too the result is asked directly: 1 as soon as anything was refused, even if other
    // panels were changed.
    return removal.AnyRefused() ? 1 : 0;
}
