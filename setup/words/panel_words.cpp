// What add, remove, remove --all and uninstall did, as findings in the
// table's words, and what the window's panel list says of a panel's gauge.
#include "setup/words/panel_words.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/work/panels/panel_edit.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/uninstall.h"
#include "setup/words/file_words.h"
#include "setup/words/words.h"

#include <cstdio>
#include <string>

// Picks one of four sentences from two questions: whether there is another window to point the
// pilot to, and how the program is being used. The section names arrive as the panel file spells
// them; WindowWords joins each to its title.
std::string StartsClosedWords(const std::string& section, const std::string& title, const std::string& mainWindow,
                              const std::string& mainTitle, Face face, bool windowGiven)
{
    const std::string closed = WindowWords(section, title);
    // Without a main window, or when the closed window is itself the main one, there is no second
    // window to name, so this sentence takes a single field. The sentences further down need both.
    if (mainWindow.empty() || mainWindow == section)
        return FormatMessageText(MessageId::StartsClosedOpenInFlight, closed);
    const std::string main = WindowWords(mainWindow, mainTitle);
    // Decided before windowGiven is looked at, so that flag makes no difference for Face::Window.
    if (face == Face::Window)
        return FormatMessageText(MessageId::StartsClosedCheckAgain, closed, main);
    // SayStartsClosed passes windowGiven as true only for a gauge that was just added to a window
    // the user named. A gauge that was already there therefore gets StartsClosedAddAgain.
    return FormatMessageText(windowGiven ? MessageId::StartsClosedAddWithoutWindow : MessageId::StartsClosedAddAgain,
                             closed, main);
}

namespace {

// Borrows the WindowUntitled sentence, so names in a list are dressed the same way as the numbered
// name from WindowName.
std::string Bracketed(const std::string& name)
{
    return FormatMessageText(MessageId::WindowUntitled, name);
}

// Builds the section name from its number, padded to two digits: 3 gives "Window03", 12 gives
// "Window12" and 100 gives "Window100". The longest int takes 11 characters, so 32 bytes are
// enough.
std::string WindowName(int window)
{
    char name[32];
    std::snprintf(name, sizeof name, "Window%02d", window);
    return FormatMessageText(MessageId::WindowUntitled, name);
}

// Folds the names through ListMore, so the separator belongs to the table and not to this code.
// For A, B and C it starts with A alone, then joins A and B, then joins that result and C. No
// names give an empty string.
std::string List(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list = list.empty() ? Bracketed(name) : FormatMessageText(MessageId::ListMore, list, Bracketed(name));
    return list;
}

// The result fills the last field of GaugeAdded, telling how the gauge's place in the window was
// settled. The picture cases name the picture, while NoPicture can only name the window.
std::string SpotWords(const PanelChange& change)
{
    switch (change.spot) {
    case SpotChoice::Chosen: return FormatMessageText(MessageId::SpotChosen);
    case SpotChoice::DarkestSpot: return FormatMessageText(MessageId::SpotDarkest, change.picture);
    case SpotChoice::NoPicture:
        return FormatMessageText(MessageId::SpotNoPicture, WindowWords(change.section, change.sectionTitle));
    case SpotChoice::PictureUnreadable:
        return FormatMessageText(MessageId::SpotPictureUnreadable, change.picture, PictureProblemWords(change.pictureProblem));
    }
    return "";
}

// A gauge in a window that starts closed is silent until the pilot opens it.
void SayStartsClosed(const PanelChange& change, bool added, Face face, Findings& said)
{
    if (change.startsClosed)
        said.Warning(change.file, StartsClosedWords(change.section, change.sectionTitle, change.mainWindow,
                                                    change.mainWindowTitle, face, added && change.windowGiven));
}

// An empty backup path means there is no backup to report. The finding is filed under the backup's
// own path, not the panel's.
void SayBackup(const PanelChange& change, Findings& said)
{
    if (!change.backup.empty())
        said.Done(change.backup, FormatMessageText(MessageId::BackupMade));
}

// Outcomes other than the two refusals add nothing. GaugeRemovalWords depends on this, since it
// sends every panel here whose outcome is not Removed.
void SayRefusal(const PanelChange& change, Findings& said)
{
    switch (change.outcome) {
    case PanelOutcome::CannotBeChanged:
        said.Add(FindingKind::Problem, change.file, 0,
                 FormatMessageText(MessageId::CannotBeChanged, FileProblemWords(change.problem)),
                 RefusalAdvice(change.problem));
        break;
    case PanelOutcome::WriteFailed:
        said.Add(FindingKind::Problem, change.file, 0, FormatMessageText(MessageId::NothingChanged, FileProblemWords(change.problem)),
                 RefusalAdvice(change.problem));
        break;
    default: break;
    }
}

// Gives each removed gauge a finding with its own line and text, then mentions the backup once for
// the whole file. The advice to load the aircraft again is left to the callers, so that several
// panels in one run don't repeat it.
void SayRemoved(const PanelChange& change, Findings& said)
{
    for (const RemovedGauge& gauge : change.removed)
        said.Add(FindingKind::Done, change.file, gauge.line,
                 FormatMessageText(MessageId::GaugeRemoved, gauge.text, WindowWords(gauge.section, gauge.title)));
    SayBackup(change, said);
}

// The aliases followed, then why no panel was found.
void SayLookup(const PanelLookup& lookup, Findings& said)
{
    // Said whatever the lookup's result, so the reader learns that an alias led to another file
    // before reading about that file.
    for (const PanelShare& share : lookup.shares)
        said.Done(share.from, FormatMessageText(MessageId::SharesPanel, share.target, share.alias));
    switch (lookup.kind) {
    case PanelLookupKind::Found: break;
    // The braces are needed because guesses is initialised here, and C++ does not let the later
    // case labels jump past an initialisation in the same scope.
    case PanelLookupKind::NoSuchFile: {
        const std::string guesses = NearNamesWords(NearNames(lookup.argument));
        said.Problem(lookup.argument, guesses.empty() ? FormatMessageText(MessageId::NoSuchFileOrFolder)
                                                      : FormatMessageText(MessageId::NoSuchFileOrFolderNear, guesses));
        break;
    }
    // This case and Unreadable are filed under the path the lookup reached; the cases about what
    // was asked for are filed under the argument as given.
    case PanelLookupKind::NameNotSpelled: said.Problem(lookup.path, UnspellableNameWords()); break;
    case PanelLookupKind::NoPanelFolder:
        said.Problem(lookup.argument, FormatMessageText(MessageId::NoPanelFolder));
        break;
    case PanelLookupKind::SeveralPanels:
        // One finding gives the count, then each candidate gets its own with an empty file name.
        // Three panels make four findings.
        said.Problem(lookup.argument, FormatMessageText(MessageId::SeveralPanels, std::to_string(lookup.panels.size())));
        for (const std::string& panel : lookup.panels)
            said.Problem("", FormatMessageText(MessageId::SeveralPanelsOne, panel));
        break;
    case PanelLookupKind::Unreadable: said.Problem(lookup.path, PanelUnreadableWords(lookup.unread)); break;
    // The finding comes ready made with its own file name, so it goes straight into the list
    // instead of through Problem.
    case PanelLookupKind::AliasTrouble: said.list.push_back(AliasTroubleFinding(lookup.trouble)); break;
    }
}

} // namespace

// The lookup's findings always come first, then those of the outcome. The order of the calls is
// the order in which the user reads them.
Findings PanelChangeWords(const PanelChange& change, Face face)
{
    Findings said;
    SayLookup(change.lookup, said);
    switch (change.outcome) {
    case PanelOutcome::Added: {
        said.Add(FindingKind::Done, change.file, change.line,
                 FormatMessageText(MessageId::GaugeAdded, change.gaugeLine, WindowWords(change.section, change.sectionTitle),
                                   SpotWords(change)));
        // The choice of window is explained only when the program made it. A window the user named
        // needs no reason, and window 0 gets none either. chosenBy holds one value, so at most one
        // of these two sentences is said.
        if (!change.windowGiven && change.window != 0 && change.chosenBy == WindowChoice::MainPanel)
            said.Done(change.file, FormatMessageText(MessageId::WindowFlownWith, WindowWords(change.section, change.sectionTitle)));
        if (!change.windowGiven && change.window != 0 && change.chosenBy == WindowChoice::FirstOpen)
            said.Done(change.file, FormatMessageText(MessageId::WindowFirstOpen, WindowWords(change.section, change.sectionTitle)));
        SayBackup(change, said);
        if (!change.gaps.empty()) {
            const std::string list = GaugeGapWords(change.gaps);
            said.Warning(change.file,
                         FormatMessageText(MessageId::GaugeGap, WindowWords(change.section, change.sectionTitle), list));
        }
        SayStartsClosed(change, true, face, said);
        said.Done("", FormatMessageText(MessageId::LoadAgainGauge));
        break;
    }
    // Nothing was written in this case, so there is no word of a backup or of loading again, but
    // the warning about a closed window still applies. Passing false for added keeps the window
    // the user named out of the wording.
    case PanelOutcome::AlreadyThere:
        said.Add(FindingKind::Done, change.file, change.line,
                 FormatMessageText(MessageId::AlreadyThere, WindowWords(change.section, change.sectionTitle), change.gaugeLine));
        SayStartsClosed(change, false, face, said);
        break;
    case PanelOutcome::Removed:
        SayRemoved(change, said);
        said.Done("", FormatMessageText(MessageId::LoadAgainChange));
        break;
    case PanelOutcome::NotThere: said.Done(change.file, FormatMessageText(MessageId::NotThere)); break;
    // Names the window that was asked for next to those in change.windows, so the user can pick
    // another.
    case PanelOutcome::NoSuchWindow:
        said.Problem(change.file, FormatMessageText(MessageId::NoSuchWindow, WindowName(change.window), List(change.windows)));
        break;
    case PanelOutcome::NoWindows:
        said.Problem(change.file, FormatMessageText(MessageId::NoWindows, WindowName(change.window)));
        break;
    case PanelOutcome::OnlyVirtualCockpits:
        said.Problem(change.file, FormatMessageText(MessageId::OnlyVirtualCockpits, List(change.virtualCockpits)));
        break;
    case PanelOutcome::CannotBeChanged:
    case PanelOutcome::WriteFailed: SayRefusal(change, said); break;
    // Adds nothing, because SayLookup has already told why no panel was found.
    case PanelOutcome::NotFound: break;
    }
    return said;
}

namespace {

// Refused is the one fate reported as a problem. A file that was not there, or was left alone as
// not ours, counts as done.
void SayOwnFile(const OwnFile& file, Findings& said)
{
    switch (file.fate) {
    case FileFate::NotThere: said.Done(file.path, FormatMessageText(MessageId::FileNotThere)); break;
    case FileFate::Deleted: said.Done(file.path, FormatMessageText(MessageId::FileDeleted)); break;
    case FileFate::DeletedRelease:
        // This fate is shared by the sound and its backup, so the ending of the name decides the
        // sentence. The size test must come first: for a name shorter than four characters, size()
        // - 4 would wrap around and compare would throw. The match is case-sensitive.
        said.Done(file.path, file.path.size() > 4 && file.path.compare(file.path.size() - 4, 4, ".bak") == 0
                                 ? FormatMessageText(MessageId::SoundBackupReleaseDeleted)
                                 : FormatMessageText(MessageId::ReleaseSoundDeleted));
        break;
    case FileFate::DeletedPlaced: said.Done(file.path, FormatMessageText(MessageId::PlacedSoundDeleted)); break;
    case FileFate::DeletedOverRelease: said.Done(file.path, FormatMessageText(MessageId::PlacedOverReleaseDeleted)); break;
    case FileFate::DeletedMark: said.Done(file.path, FormatMessageText(MessageId::SoundBackupMarkDeleted)); break;
    case FileFate::PutBack: said.Done(file.path, FormatMessageText(MessageId::SoundPutBack, BackupOf(file.path))); break;
    case FileFate::Refused:
        said.Problem(file.path, FormatMessageText(MessageId::CannotBeDeleted, FileProblemWords(file.problem)));
        break;
    case FileFate::NotOurs: said.Done(file.path, FormatMessageText(MessageId::SoundNotOurs)); break;
    }
}

// Gives the reason that fills the second field of the Left sentence, after the path.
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

} // namespace

// Reports in a fixed order: the panels, the program's own files if they were to go too, what is
// left behind, and one closing sentence for the whole run.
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
        said.Done("", FormatMessageText(MessageId::NoPanelHasGauge));
    if (removal.filesToo) {
        SayOwnFile(removal.gauge, said);
        SayOwnFile(removal.sound, said);
        // A missing backup is passed over in silence, whereas the gauge and the sound are reported
        // even when they were not there.
        if (removal.soundBackup.fate != FileFate::NotThere)
            SayOwnFile(removal.soundBackup, said);
    }
    for (const LeftFile& left : removal.left)
        said.Done("", FormatMessageText(MessageId::Left, left.path, LeftWords(left)));
    // A refusal takes the place of the advice to load again, even if some panels were changed.
    // With no refusal and no panels, neither sentence is said.
    if (removal.AnyRefused())
        said.Problem("", FormatMessageText(MessageId::NotAllTakenAway));
    else if (!removal.panels.empty())
        said.Done("", FormatMessageText(MessageId::LoadAgainChange));
    return said;
}

std::string ByteOrderMarkWords(const PanelByteOrderMark& mark)
{
    return FormatMessageText(mark.startsLine ? MessageId::MarkStartsLine : MessageId::MarkInLine,
                             std::to_string(mark.line));
}

// The causes are tried in order: not text, then a byte order mark, then the read failure. A mark's
// line of 0 means there is no mark, so the last sentence is reached only when the first two don't
// apply.
std::string PanelUnreadableWords(const PanelUnreadable& why)
{
    if (why.notText)
        return FormatMessageText(MessageId::NotTextFile);
    if (why.mark.line != 0)
        return FormatMessageText(MessageId::NothingChanged, ByteOrderMarkWords(why.mark));
    return FormatMessageText(MessageId::CannotReadPanel, FileProblemWords(why.read));
}

// The text must make sense away from the target file, so an unreadable target is named inside the
// sentence through FileSaid. None gives an empty string.
std::string AliasTroubleWords(const AliasTrouble& trouble)
{
    switch (trouble.kind) {
    case AliasTroubleKind::None: break;
    case AliasTroubleKind::Loop: return FormatMessageText(MessageId::AliasLoop, trouble.target);
    case AliasTroubleKind::NamesNoPanel: return FormatMessageText(MessageId::AliasNoPanel, trouble.target);
    case AliasTroubleKind::Unreadable: return FormatMessageText(MessageId::FileSaid, trouble.target, PanelUnreadableWords(trouble.unread));
    }
    return "";
}

// An unreadable target is filed under its own name, so its reason stands without the FileSaid
// wrapping. Other troubles are filed under the file that holds the alias, with the alias named in
// the sentence.
Finding AliasTroubleFinding(const AliasTrouble& trouble)
{
    if (trouble.kind == AliasTroubleKind::Unreadable)
        return {FindingKind::Problem, trouble.target, 0, PanelUnreadableWords(trouble.unread)};
    return {FindingKind::Problem, trouble.from, 0, FormatMessageText(MessageId::AliasSaid, trouble.alias, AliasTroubleWords(trouble))};
}

// Both ends of a gap belong to it. First 3 and last 3 give "03", 3 and 4 give "03, 04", and 3 and
// 5 give "03 to 05". Each piece brings its own leading comma unless the list is still empty.
std::string GaugeGapWords(const std::vector<PanelGaugeGap>& gaps)
{
    // Runs of three or more as "03 to 999998"; the first few runs only.
    const size_t most = 8;
    std::string list;
    for (size_t i = 0; i < gaps.size() && i < most; ++i) {
        const PanelGaugeGap& gap = gaps[i];
        char number[48];
        // A difference of 2 already means three numbers, the shortest run written with "to".
        if (gap.last - gap.first >= 2)
            std::snprintf(number, sizeof number, "%s%02d to %02d", list.empty() ? "" : ", ", gap.first, gap.last);
        else if (gap.last > gap.first)
            std::snprintf(number, sizeof number, "%s%02d, %02d", list.empty() ? "" : ", ", gap.first, gap.last);
        else
            std::snprintf(number, sizeof number, "%s%02d", list.empty() ? "" : ", ", gap.first);
        list += number;
    }
    // Counts the runs left out, not the gauge numbers in them: 11 gaps show eight and report 3
    // more.
    if (gaps.size() > most)
        list += FormatMessageText(MessageId::MoreGaps, std::to_string(gaps.size() - most));
    return list;
}

// Only Unreadable passes on a file problem; the others describe the picture's contents. None gives
// an empty string.
std::string PictureProblemWords(const PictureProblem& problem)
{
    switch (problem.refusal) {
    case PictureRefusal::None: break;
    case PictureRefusal::Unreadable: return FileProblemWords(problem.read);
    case PictureRefusal::NotBmp: return FormatMessageText(MessageId::NotBmp);
    case PictureRefusal::Unusual:
        return FormatMessageText(MessageId::BmpUnusual, std::to_string(problem.bits), std::to_string(problem.compression));
    case PictureRefusal::NoSize: return FormatMessageText(MessageId::BmpNoSize);
    case PictureRefusal::TooLarge:
        // Gives the picture's own size and then both limits. The pixel limit is told in whole
        // millions, and the integer division drops any remainder: 2,500,000 would read as 2.
        return FormatMessageText(MessageId::BmpTooLarge, std::to_string(problem.width), std::to_string(problem.height),
                                 std::to_string(BITMAP_MOST_SIDE), std::to_string(BITMAP_MOST_PIXELS / 1000000));
    case PictureRefusal::Palette: return FormatMessageText(MessageId::BmpPalette);
    case PictureRefusal::CutShort: return FormatMessageText(MessageId::BmpCutShort);
    }
    return "";
}

// Builds one cell by appending: the sharing, then where the gauge is, then what stands in the way
// of a change. Two cases return early because nothing further could be said about the panel.
std::string PanelColumnWords(const AircraftPanel& panel, const AliasTrouble& shownTrouble, const std::string& sharedName)
{
    std::string text;
    if (panel.blocked == PanelBlock::NameNotSpelled)
        return FormatMessageText(MessageId::ColumnUnspellable);
    // panel.aliasTrouble decides whether there is trouble, but the words come from shownTrouble,
    // which the caller supplies for display just as it does sharedName.
    if (panel.aliasTrouble.kind != AliasTroubleKind::None) {
        return FormatMessageText(MessageId::ColumnShares, panel.alias, AliasTroubleWords(shownTrouble));
    }
    // The same sentence as for alias trouble, with its second field left empty because there is
    // nothing to complain about.
    if (!panel.alias.empty())
        text = FormatMessageText(MessageId::ColumnShares, sharedName, "");
    if (panel.gauges.empty()) {
        text += panel.onlyVirtualCockpits ? FormatMessageText(MessageId::ColumnNotOnItVirtual) : FormatMessageText(MessageId::ColumnNotOnIt);
    } else {
        // Only the first gauge is described, even if the panel holds several. The emptiness test
        // above is what makes gauges[0] valid.
        text += FormatMessageText(MessageId::ColumnIn, WindowWords(panel.gauges[0].window, panel.gauges[0].title));
        // The line number is left out for a panel reached through an alias.
        if (panel.alias.empty())
            text += FormatMessageText(MessageId::ColumnLine, std::to_string(panel.gauges[0].lineNumber));
        if (panel.gauges[0].startsClosed)
            text += FormatMessageText(MessageId::ColumnStartsClosed);
    }
    // Added after the gauge's place, so a panel that can't be changed still shows whether the
    // gauge is on it.
    switch (panel.blocked) {
    case PanelBlock::None: break;
    case PanelBlock::Unreadable: text += FormatMessageText(MessageId::ColumnUnreadable, FileProblemWords(panel.file)); break;
    case PanelBlock::NotText: text += FormatMessageText(MessageId::ColumnNotText); break;
    case PanelBlock::ByteOrderMark:
        text += FormatMessageText(panel.mark.startsLine ? MessageId::ColumnMarkStarts : MessageId::ColumnMarkIn,
                                  std::to_string(panel.mark.line));
        break;
    // Already answered by the early return at the top; the case is here so that the switch names
    // this value too.
    case PanelBlock::NameNotSpelled: break;
    case PanelBlock::CannotBeChanged:
        // Administrator rights and the read-only mark have short sentences of their own; any other
        // refusal is spelled out by FileProblemWords.
        if (panel.file.refusal == FileRefusal::AdminOnly)
            text += FormatMessageText(MessageId::ColumnAdminOnly);
        else
            text += panel.file.refusal == FileRefusal::ReadOnly
                        ? FormatMessageText(MessageId::ColumnReadOnly)
                        : FormatMessageText(MessageId::ColumnCannotBeChanged, FileProblemWords(panel.file));
        break;
    }
    return text;
}
