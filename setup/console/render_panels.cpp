// The console's words for what add, remove, remove --all and uninstall
// did: one finding each, printed as every command prints its findings.
#include "setup/console/render.h"

#include "setup/work/file_refusal.h"
#include "setup/work/folder_list.h"
#include "setup/work/panels/panel_edit.h"
#include "setup/work/uninstall.h"
#include "setup/words/words.h"

#include <cstdio>
#include <string>

namespace {

std::string Bracketed(const std::string& name)
{
    return "[" + name + "]";
}

std::string WindowName(int window)
{
    char name[32];
    std::snprintf(name, sizeof name, "[Window%02d]", window);
    return name;
}

std::string List(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + Bracketed(name);
    return list;
}

std::string SpotWords(const PanelChange& change)
{
    switch (change.spot) {
    case SpotChoice::Chosen: return "where --at put it";
    case SpotChoice::DarkestSpot: return "on the darkest spot of " + change.picture;
    case SpotChoice::NoPicture:
        return "at 0, 0: " + WindowWords(change.section, change.sectionTitle) + " names no background picture (file=)";
    case SpotChoice::PictureUnreadable: return "at 0, 0: cannot read " + change.picture + ": " + change.pictureProblem;
    }
    return "";
}

// A gauge in a window that starts closed is silent until the pilot opens it.
void SayStartsClosed(const PanelChange& change, bool added, Findings& said)
{
    if (!change.startsClosed)
        return;
    std::string advice;
    if (!change.mainWindow.empty())
        advice = std::string("remove it and add it again") + (added && change.windowGiven ? " without --window" : "") +
                 " to put it on " + WindowWords(change.mainWindow, change.mainWindowTitle) + ", the window you fly with";
    else
        advice = "open it in flight to hear it";
    said.Warning(change.file, WindowWords(change.section, change.sectionTitle) +
                                  " starts closed (visible=0): the trim sound plays only while it is open; " + advice);
}

void SayBackup(const PanelChange& change, Findings& said)
{
    if (!change.backup.empty())
        said.Done(change.backup, "the file as it was");
}

void SayRefusal(const PanelChange& change, Findings& said)
{
    switch (change.outcome) {
    case PanelOutcome::CannotBeChanged:
        said.Add(FindingKind::Problem, change.file, 0,
                 "cannot be changed: " + FileProblemWords(change.problem) + "; nothing changed",
                 RefusalAdvice(change.problem));
        break;
    case PanelOutcome::WriteFailed:
        said.Add(FindingKind::Problem, change.file, 0, FileProblemWords(change.problem) + "; nothing changed",
                 RefusalAdvice(change.problem));
        break;
    default: break;
    }
}

void SayRemoved(const PanelChange& change, Findings& said)
{
    for (const RemovedGauge& gauge : change.removed)
        said.Add(FindingKind::Done, change.file, gauge.line,
                 "removed " + gauge.text + " from " + WindowWords(gauge.section, gauge.title));
    SayBackup(change, said);
}

// The aliases followed, then why no panel was found.
void SayLookup(const PanelLookup& lookup, Findings& said)
{
    for (const PanelShare& share : lookup.shares)
        said.Done(share.from, "shares the panel of " + share.target + " ([fltsim] alias=" + share.alias + ")");
    switch (lookup.kind) {
    case PanelLookupKind::Found: break;
    case PanelLookupKind::NoSuchFile: {
        const std::string guesses = NearNamesWords(NearNames(lookup.argument));
        said.Problem(lookup.argument, "no such file or folder" + (guesses.empty() ? "" : "; " + guesses));
        break;
    }
    case PanelLookupKind::NameNotSpelled: said.Problem(lookup.path, UNSPELLABLE_NAME_WORDS); break;
    case PanelLookupKind::NoPanelFolder:
        said.Problem(lookup.argument, "no Panel\\panel.cfg in this folder; name the panel.cfg itself");
        break;
    case PanelLookupKind::SeveralPanels:
        said.Problem(lookup.argument, "this aircraft has " + std::to_string(lookup.panels.size()) +
                                          " panels; name the one you mean:");
        for (const std::string& panel : lookup.panels)
            said.Problem("", "    " + panel);
        break;
    case PanelLookupKind::Unreadable: said.Problem(lookup.path, PanelUnreadableWords(lookup.unread)); break;
    case PanelLookupKind::AliasTrouble: said.list.push_back(AliasTroubleFinding(lookup.trouble)); break;
    }
}

Findings PanelChangeWords(const PanelChange& change)
{
    Findings said;
    SayLookup(change.lookup, said);
    switch (change.outcome) {
    case PanelOutcome::Added: {
        said.Add(FindingKind::Done, change.file, change.line,
                 "added " + change.gaugeLine + " to " + WindowWords(change.section, change.sectionTitle) + ", " + SpotWords(change));
        if (!change.windowGiven && change.window != 0 && change.chosenBy == WindowChoice::MainPanel)
            said.Done(change.file, WindowWords(change.section, change.sectionTitle) + " is the window you fly with (its ident= names the main panel)");
        if (!change.windowGiven && change.window != 0 && change.chosenBy == WindowChoice::FirstOpen)
            said.Done(change.file, WindowWords(change.section, change.sectionTitle) + " is the first window that starts open (visible=1)");
        SayBackup(change, said);
        if (!change.gaps.empty()) {
            const std::string list = GaugeGapWords(change.gaps);
            said.Warning(change.file, "warning: " + WindowWords(change.section, change.sectionTitle) + " has no gauge" + list +
                                          "; the simulator may stop reading a window's gauges at a gap, "
                                          "so renumber its gauges if this one does not show");
        }
        SayStartsClosed(change, true, said);
        said.Done("", "Load the aircraft again to see the gauge.");
        break;
    }
    case PanelOutcome::AlreadyThere:
        said.Add(FindingKind::Done, change.file, change.line,
                 WindowWords(change.section, change.sectionTitle) + " already has the gauge (" + change.gaugeLine + "); nothing changed");
        SayStartsClosed(change, false, said);
        break;
    case PanelOutcome::Removed:
        SayRemoved(change, said);
        said.Done("", "Load the aircraft again to see the change.");
        break;
    case PanelOutcome::NotThere: said.Done(change.file, "no window has the gauge; nothing changed"); break;
    case PanelOutcome::NoSuchWindow:
        said.Problem(change.file, "no " + WindowName(change.window) + " section (its windows: " + List(change.windows) +
                                      "); nothing changed");
        break;
    case PanelOutcome::NoWindows:
        said.Problem(change.file, "no " + WindowName(change.window) +
                                      " section (it has no window sections); nothing changed");
        break;
    case PanelOutcome::OnlyVirtualCockpits:
        said.Problem(change.file, "only virtual-cockpit sections (" + List(change.virtualCockpits) +
                                      "), no 2D window ([WindowNN]) for the gauge; nothing changed");
        break;
    case PanelOutcome::CannotBeChanged:
    case PanelOutcome::WriteFailed: SayRefusal(change, said); break;
    case PanelOutcome::NotFound: break;
    }
    return said;
}

void SayOwnFile(const OwnFile& file, Findings& said)
{
    switch (file.fate) {
    case FileFate::NotThere: said.Done(file.path, "not there"); break;
    case FileFate::Deleted: said.Done(file.path, "deleted"); break;
    case FileFate::DeletedRelease:
        said.Done(file.path, file.path.size() > 4 && file.path.compare(file.path.size() - 4, 4, ".bak") == 0
                                 ? FormatMessageText(MessageId::SoundBackupReleaseDeleted)
                                 : FormatMessageText(MessageId::ReleaseSoundDeleted));
        break;
    case FileFate::DeletedPlaced: said.Done(file.path, FormatMessageText(MessageId::PlacedSoundDeleted)); break;
    case FileFate::DeletedOverRelease: said.Done(file.path, FormatMessageText(MessageId::PlacedOverReleaseDeleted)); break;
    case FileFate::DeletedMark: said.Done(file.path, FormatMessageText(MessageId::SoundBackupMarkDeleted)); break;
    case FileFate::PutBack: said.Done(file.path, FormatMessageText(MessageId::SoundPutBack, BackupOf(file.path))); break;
    case FileFate::Refused:
        said.Problem(file.path, "cannot be deleted: " + FileProblemWords(file.problem) + "; left as it is");
        break;
    case FileFate::NotOurs: said.Done(file.path, FormatMessageText(MessageId::SoundNotOurs)); break;
    }
}

std::string LeftWords(const LeftFile& left)
{
    switch (left.kind) {
    case LeftKind::PanelBackup: return FormatMessageText(MessageId::LeftPanelBackup);
    case LeftKind::SoundBackup: return FormatMessageText(MessageId::LeftSoundBackup);
    case LeftKind::SetupProgram: return FormatMessageText(MessageId::LeftSetupProgram);
    case LeftKind::InstallFile: return FormatMessageText(MessageId::LeftInstallFile);
    case LeftKind::LicenceFile: return FormatMessageText(MessageId::LeftLicenceFile);
    case LeftKind::ChangesFile: return FormatMessageText(MessageId::LeftChangesFile);
    }
    return "";
}

Findings GaugeRemovalWords(const GaugeRemoval& removal)
{
    Findings said;
    for (const PanelChange& change : removal.panels) {
        if (change.outcome == PanelOutcome::Removed)
            SayRemoved(change, said);
        else
            SayRefusal(change, said);
    }
    if (removal.panels.empty())
        said.Done("", "No aircraft's panel.cfg has the gauge.");
    if (removal.filesToo) {
        SayOwnFile(removal.gauge, said);
        SayOwnFile(removal.sound, said);
        if (removal.soundBackup.fate != FileFate::NotThere)
            SayOwnFile(removal.soundBackup, said);
    }
    for (const LeftFile& left : removal.left)
        said.Done("", "Left: " + left.path + " (" + LeftWords(left) + ")");
    if (removal.AnyRefused())
        said.Problem("", "Not all of it could be taken away: see the refusals above.");
    else if (!removal.panels.empty())
        said.Done("", "Load the aircraft again to see the change.");
    return said;
}

} // namespace

int PrintPanelChange(const PanelChange& change)
{
    PrintFindings(PanelChangeWords(change), Streams::ProblemsOnStderr);
    return change.Succeeded() ? 0 : 1;
}

int PrintGaugeRemoval(const GaugeRemoval& removal)
{
    PrintFindings(GaugeRemovalWords(removal), Streams::ProblemsOnStderr);
    return removal.AnyRefused() ? 1 : 0;
}
