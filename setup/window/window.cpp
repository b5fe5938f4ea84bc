// The setup window: the simulator folder, what status says of the gauge
// module and the sound, every aircraft panel with a check box for the gauge,
// the sound that Play plays with its check-sound verdict and what Put it in
// place will do with it, the volume both take, and a log of what was done.
// The work is the commands' own (work.h); this file presents it and passes
// on what the user does.
#include "setup/words/format_words.h"
#include "setup/words/sound_words.h"
#include "setup/window/window.h"
#include "setup/window/window_ids.h"
#include "setup/window/window_texts.h"

#include "setup/work/elevated_start.h"
#include "setup/work/language.h"
#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/gauge_file_check.h"
#include "setup/work/folder_list.h"
#include "setup/work/panels/panel_edit.h"
#include "setup/work/panels/panel_list.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/status.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_play.h"
#include "setup/work/uninstall.h"
#include "setup/words/panel_words.h"
#include "setup/words/words.h"
#include "setup/work/work.h"
#include "setup/work/numbers.h"

#include "sound/cue_rules.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

// Posted by the list's notification, so that the panel is changed after
// the list has finished its own handling of the click or key.
constexpr UINT WM_PANEL_CHECKED = WM_APP + 1;

// How a control follows the window as it grows, in thirds of the growth:
// moved right and down, made wider and higher. The list takes two thirds of
// the new height, the log one.
struct Anchor {
    int id;
    int moveX, moveY, growX, growY;
};
constexpr Anchor ANCHORS[] = {
    {IDC_FOLDER, 0, 0, 3, 0},        {IDC_CHOOSE_FOLDER, 3, 0, 0, 0}, {IDC_GAUGE_STATUS, 0, 0, 3, 0},
    {IDC_SOUND_STATUS, 0, 0, 3, 0},  {IDC_PANELS_LABEL, 0, 0, 3, 0},  {IDC_PANELS, 0, 0, 3, 2},
    {IDC_VERDICT_LABEL, 0, 2, 0, 0}, {IDC_VERDICT, 0, 2, 3, 0},       {IDC_PLAY, 0, 2, 0, 0},
    {IDC_VOLUME_LABEL, 0, 2, 0, 0},  {IDC_VOLUME, 0, 2, 3, 0},        {IDC_CHOOSE_SOUND, 3, 2, 0, 0},
    {IDC_PUT_SOUND, 3, 2, 0, 0},     {IDC_LOG_LABEL, 0, 2, 0, 0},
    {IDC_LOG, 0, 2, 3, 1},           {IDC_REMOVE_ALL, 0, 3, 0, 0},    {IDC_RUN_AS_ADMIN, 0, 3, 0, 0},
    {IDC_PUT_BACK, 0, 3, 0, 0},      {IDCANCEL, 3, 3, 0, 0},
};
constexpr int ANCHOR_COUNT = sizeof ANCHORS / sizeof ANCHORS[0];

// The volume slider, in percent: 10 % (20 dB down, quieter than any click
// needs) to 400 % (12 dB up, for a quiet recording), 100 % unchanged. Steps
// of 5 %: under 1 dB from 60 % up, which no ear takes for a jump, and round
// numbers to say; an arrow key moves one step, Page Up and Down five, Home
// and End to either end. The slider's positions are the steps.
constexpr int VOLUME_STEP = 5;
constexpr int VOLUME_LOWEST = 10;
constexpr int VOLUME_HIGHEST = 400;
constexpr int VOLUME_UNCHANGED = 100;
// The slider stays within the volumes the work takes.
static_assert(VOLUME_LOWEST >= SOUND_VOLUME_LEAST && VOLUME_HIGHEST <= SOUND_VOLUME_MOST);

// The one window of the process and what it shows.
struct SetupWindow {
    HWND dialog = nullptr;
    std::string folder;  // the simulator folder, full path; "" while there is none
    std::string startFolder;   // the folder it was started on, "" for the run's own
    std::string startProblem;  // what was wrong with the arguments it was started with
    std::string chosen;  // a sound offered but not yet put in place
    SoundPlan offered;   // what Put it in place does with it, decided when it was offered
                         // and again when the volume is moved
    int volume = VOLUME_UNCHANGED;  // percent, as the slider last stopped
    // The sound in place at that volume, for Play and Put it in place, when
    // the gauge plays it and the volume is not 100 %: planned with its start
    // kept, since only its loudness is the slider's to change.
    SoundPlan inPlaceAtVolume;
    SoundCheck inPlace;  // the sound in place, looked at with the folder and after each change
    Findings soundStatus;  // what status says of it
    std::string versionSaidFor;  // the folder whose gauge of another release the log has named
    std::vector<AircraftPanel> panels;
    bool filling = false;  // the list is being filled: its changes are not the user's
    RECT placed[ANCHOR_COUNT] = {};
    SIZE client = {};
    SIZE smallest = {};
};
SetupWindow window;

// Paths as the console prints them in the simulator folder: relative to it.
std::string Shown(std::string line)
{
    if (window.folder.empty())
        return line;
    const std::string prefix = window.folder + "\\";
    for (size_t at; (at = line.find(prefix)) != std::string::npos;)
        line.erase(at, prefix.size());
    return line;
}

// A path as the list and the log name it: relative to the simulator folder.
std::string Relative(const std::string& path)
{
    const std::string prefix = window.folder + "\\";
    return !window.folder.empty() && path.size() > prefix.size() &&
                   lstrcmpiA(path.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0
               ? path.substr(prefix.size())
               : path;
}

// An alias that leads nowhere, its paths as the list names them.
AliasTrouble RelativeTrouble(AliasTrouble trouble)
{
    trouble.from = Relative(trouble.from);
    trouble.target = Relative(trouble.target);
    return trouble;
}

std::string At(const std::string& path, int line = 0)
{
    return line > 0 ? FormatMessageText(MessageId::FileLineSaid, Relative(path), std::to_string(line), "")
                    : FormatMessageText(MessageId::FileSaid, Relative(path), "");
}

void Log(const std::string& line)
{
    HWND log = GetDlgItem(window.dialog, IDC_LOG);
    const int end = GetWindowTextLengthA(log);
    SendMessageA(log, EM_SETSEL, end, end);
    SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((Shown(line) + "\r\n").c_str()));
}

// The way out of a folder only an administrator may change, once the
// window has met one.
void OfferRunAsAdministrator()
{
    ShowWindow(GetDlgItem(window.dialog, IDC_RUN_AS_ADMIN), SW_SHOW);
}

std::string WindowAdvice(const Finding& finding, bool offered);

// What was done, as the work says it; a refusal only an administrator
// overcomes with the window's way out.
void Log(const Findings& said)
{
    for (const Finding& finding : said.list) {
        if (finding.advice != Advice::RunAsAdministrator) {
            Log(FindingLine(finding));
            continue;
        }
        Log(FindingLine(finding, WindowAdvice(finding, false)));
        OfferRunAsAdministrator();
    }
}

// The window's words for advice its buttons carry out; offered: the sound
// is offered, and the line below its verdict says what Put it in place does.
std::string WindowAdvice(const Finding& finding, bool offered)
{
    switch (finding.advice) {
    case Advice::ConvertSound: return offered ? "" : FormatMessageText(MessageId::WindowConvertSound);
    case Advice::AddGauge: return FormatMessageText(MessageId::WindowAddGauge);
    case Advice::ChangeVolume: return FormatMessageText(MessageId::WindowChangeVolume);
    case Advice::CutStart: return offered ? "" : FormatMessageText(MessageId::WindowCutStart);
    case Advice::RunAsAdministrator: return FormatMessageText(MessageId::WindowRunAsAdministrator);
    default: return AdviceWords(finding.advice);
    }
}

std::string WindowLine(const Finding& finding, bool offered = false)
{
    return Shown(FindingLine(finding, WindowAdvice(finding, offered)));
}

std::string FirstLine(const Findings& said)
{
    return said.list.empty() ? std::string() : WindowLine(said.list.front());
}

// A check's verdict as the window words it: the file, the verdict, the
// window's advice (for an offered sound, none that Put it in place carries out).
std::string VerdictLine(const SoundCheck& check, bool offered)
{
    Finding verdict = SoundCheckFinding(check);
    verdict.file = Relative(check.file);
    return FindingLine(verdict, WindowAdvice(verdict, offered));
}

// The one place the window words a check: its verdict (the sound in
// place's is the Sound file line already), then its level, at a volume
// when one is given, and its start, each a sentence of its own; for an
// offered sound, a late start its plan cuts is left to the plan line, which
// says so.
std::vector<std::string> CheckLines(const SoundCheck& check, const SoundPlan* offered,
                                    const SoundLevelAtVolume* atVolume)
{
    std::vector<std::string> lines;
    const std::string verdict = VerdictLine(check, offered != nullptr);
    if (offered || verdict != FirstLine(window.soundStatus))
        lines.push_back(verdict);
    for (const SoundNote& note : SoundNotes(check, atVolume ? atVolume->level : check.level)) {
        if (offered && note.kind == SoundNoteKind::LateStart && offered->conversion.startCutFrames > 0)
            continue;
        const Finding said = {note.finding, "", 0, SoundNoteWords(check, note, NoteForm::Sentence, atVolume),
                              note.advice};
        lines.push_back(FindingLine(said, WindowAdvice(said, offered != nullptr)));
    }
    return lines;
}


// A panel as the list names it: "Cessna 182S\Panel".
std::string PanelName(const std::string& path)
{
    std::string name = Relative(path);
    if (name.compare(0, 9, "Aircraft\\") == 0)
        name.erase(0, 9);
    if (name.size() > 10 && name.compare(name.size() - 10, 10, "\\panel.cfg") == 0)
        name.resize(name.size() - 10);
    return name;
}

// What the list says of a panel's gauge, in the second column.
std::string GaugeColumn(const AircraftPanel& panel)
{
    std::string text;
    if (panel.blocked == PanelBlock::NameNotSpelled)
        return FormatMessageText(MessageId::ColumnUnspellable);
    if (panel.aliasTrouble.kind != AliasTroubleKind::None) {
        return FormatMessageText(MessageId::ColumnShares, panel.alias, AliasTroubleWords(RelativeTrouble(panel.aliasTrouble)));
    }
    if (!panel.alias.empty())
        text = FormatMessageText(MessageId::ColumnShares, PanelName(panel.target), "");
    if (panel.gauges.empty()) {
        text += panel.onlyVirtualCockpits ? FormatMessageText(MessageId::ColumnNotOnItVirtual) : FormatMessageText(MessageId::ColumnNotOnIt);
    } else {
        text += FormatMessageText(MessageId::ColumnIn, WindowWords(panel.gauges[0].window, panel.gauges[0].title));
        if (panel.alias.empty())
            text += FormatMessageText(MessageId::ColumnLine, std::to_string(panel.gauges[0].lineNumber));
        if (panel.gauges[0].startsClosed)
            text += FormatMessageText(MessageId::ColumnStartsClosed);
    }
    switch (panel.blocked) {
    case PanelBlock::None: break;
    case PanelBlock::Unreadable: text += FormatMessageText(MessageId::ColumnUnreadable, FileProblemWords(panel.file)); break;
    case PanelBlock::NotText: text += FormatMessageText(MessageId::ColumnNotText); break;
    case PanelBlock::ByteOrderMark:
        text += FormatMessageText(panel.mark.startsLine ? MessageId::ColumnMarkStarts : MessageId::ColumnMarkIn,
                                  std::to_string(panel.mark.line));
        break;
    case PanelBlock::NameNotSpelled: break;
    case PanelBlock::CannotBeChanged:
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

void SetItemText(HWND list, int item, int column, const std::string& text)
{
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&cell));
}

// A row's gauge column and check box as window.panels says.
void ShowPanelRow(HWND list, int row)
{
    const AircraftPanel& panel = window.panels[size_t(row)];
    SetItemText(list, row, 1, GaugeColumn(panel));
    ListView_SetCheckState(list, row, !panel.gauges.empty());
}

void FillPanels()
{
    HWND list = GetDlgItem(window.dialog, IDC_PANELS);
    const int selected = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
    window.filling = true;
    ListView_DeleteAllItems(list);
    window.panels = window.folder.empty() ? std::vector<AircraftPanel>() : ListAircraftPanels(window.folder);
    for (size_t i = 0; i < window.panels.size(); ++i) {
        const AircraftPanel& panel = window.panels[i];
        const std::string name = PanelName(panel.path);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = int(i);
        item.pszText = const_cast<char*>(name.c_str());
        const int at = int(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
        std::string sharedBy;
        for (const std::string& plane : panel.sharedBy)
            sharedBy += (sharedBy.empty() ? "" : ", ") + plane;
        SetItemText(list, at, 2, sharedBy);
        ShowPanelRow(list, at);
        if (panel.file.refusal == FileRefusal::AdminOnly)
            OfferRunAsAdministrator();
    }
    // The keyboard's place in the list stays where it was, on the first row at first.
    const int focused = selected >= 0 && selected < int(window.panels.size()) ? selected : 0;
    if (!window.panels.empty())
        ListView_SetItemState(list, focused, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    window.filling = false;
}

// The sound Play plays: the one offered, else the one in place.
std::string SoundToPlay()
{
    return window.chosen.empty() ? JoinPath(window.folder, CUE_PATH) : window.chosen;
}

// The check of the sound Play plays, as the window last looked at it.
const SoundCheck& CheckToPlay()
{
    return window.chosen.empty() ? window.inPlace : window.offered.check;
}

// The plan Play plays: the offered sound's, or the sound in place's at the
// volume; none: the file as the gauge plays it.
const SoundPlan* PlanToPlay()
{
    if (!window.chosen.empty())
        return &window.offered;
    return window.inPlaceAtVolume.kind == SoundPlanKind::Convert ? &window.inPlaceAtVolume : nullptr;
}

SoundOptions OptionsForPlacing()
{
    SoundOptions options;
    options.volumePercent = window.volume;
    return options;
}

// "60 %"; a limited volume to a tenth, never above what was applied.
std::string PercentWords(double percent)
{
    return FormatMessageText(MessageId::Percent, percent == std::floor(percent)
                                                     ? DecimalWords(percent, 0)
                                                     : DecimalWords(std::floor(percent * 10) / 10, 1));
}

// " at 60 % volume", or the volume it was limited to; "" for 100 %.
std::string VolumeWords(const SoundConversion& made)
{
    switch (made.volume.fate) {
    case SoundVolumeFate::Scaled: return FormatMessageText(MessageId::AtVolume, PercentWords(made.volume.percent));
    case SoundVolumeFate::Limited:
        return FormatMessageText(MessageId::AtVolumeLimited, PercentWords(made.volume.percent), PercentWords(made.options.volumePercent));
    case SoundVolumeFate::Unchanged:
    case SoundVolumeFate::Refused: break;
    }
    return "";
}

// Why a sound cannot be used: make-sound's reason, with the advice both
// faces give alike; the one wording of the sound area and the log.
std::string RefusalWords(const SoundPlan& plan)
{
    const Finding why = ConvertRefusalFinding(Relative(plan.source), plan.conversion);
    const std::string advice = AdviceWords(why.advice);
    return advice.empty() ? why.text : FormatMessageText(MessageId::WithAdvice, why.text, advice);
}

// What Put it in place does with the offered sound: its plan.
std::string PlanLine(const SoundPlan& plan)
{
    switch (plan.kind) {
    case SoundPlanKind::Copy: return FormatMessageText(MessageId::PlanCopy);
    case SoundPlanKind::Convert: {
        const SoundConversion& made = plan.conversion;
        std::string text = SoundDescribePcm(16, made.channels, made.rate) + VolumeWords(made);
        if (made.startCutFrames > 0)
            text += FormatMessageText(MessageId::PlanStartCut, SoundSeconds(double(made.startCutFrames) / made.rate));
        if (made.DecodedPart())
            text += FormatMessageText(MessageId::PlanDecodedPart);
        return FormatMessageText(MessageId::PlanConvert, text);
    }
    case SoundPlanKind::Refuse: break;
    }
    return FormatMessageText(MessageId::PlanRefuse, RefusalWords(plan));
}

// The sound there before this program first put one in place, kept as the
// one backup; an empty backup only marks that there was none.
bool OriginalIsKept()
{
    if (window.folder.empty())
        return false;
    WIN32_FILE_ATTRIBUTE_DATA kept;
    return GetFileAttributesExA(BackupOf(JoinPath(window.folder, CUE_PATH)).c_str(), GetFileExInfoStandard, &kept) &&
           !(kept.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (kept.nFileSizeLow > 0 || kept.nFileSizeHigh > 0);
}

void ShowSound()
{
    std::string text;
    const bool offered = !window.chosen.empty();
    if (!window.folder.empty() || offered) {
        // Its level and start at the volume Play plays it at and Put it in
        // place writes it at.
        const SoundPlan* plan = PlanToPlay();
        const bool scaled = plan != nullptr && plan->kind == SoundPlanKind::Convert &&
                            (plan->conversion.volume.fate == SoundVolumeFate::Scaled ||
                             plan->conversion.volume.fate == SoundVolumeFate::Limited);
        const SoundLevelAtVolume atVolume = {scaled ? plan->conversion.level : SoundLevel(),
                                             scaled ? FormatMessageText(MessageId::AtPercent, PercentWords(plan->conversion.volume.percent)) : ""};
        std::vector<std::string> lines =
            CheckLines(CheckToPlay(), offered ? &window.offered : nullptr, scaled ? &atVolume : nullptr);
        if (offered)
            lines.push_back(PlanLine(window.offered));
        else if (plan != nullptr)
            lines.push_back(FormatMessageText(MessageId::PlaysAtVolume, VolumeWords(plan->conversion)));
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\r\n") + line;
    }
    SetDlgItemTextA(window.dialog, IDC_VERDICT, text.c_str());
    // Put it in place writes the offered sound, or the one in place at the
    // volume Play plays it at.
    // A sound that cannot be used is never put in place: the line above says why.
    EnableWindow(GetDlgItem(window.dialog, IDC_PUT_SOUND),
                 !window.folder.empty() &&
                     (offered ? window.offered.kind != SoundPlanKind::Refuse : PlanToPlay() != nullptr));
    EnableWindow(GetDlgItem(window.dialog, IDC_PUT_BACK), OriginalIsKept());
}

// The sound in place at the volume, for Play and Put it in place: only a
// sound the gauge plays, whose loudness they change, never one it is silent
// with.
void PlanSoundInPlaceAtVolume()
{
    window.inPlaceAtVolume = SoundPlan();
    if (window.folder.empty() || !window.inPlace.audible || window.volume == VOLUME_UNCHANGED)
        return;
    SoundOptions options = OptionsForPlacing();
    options.keepStart = true;
    window.inPlaceAtVolume = PlanSound(window.inPlace, options);
}

// The sound in place, looked at anew: when the folder is chosen and after
// the sound is put in place, not at every refresh.
void LookAtSoundInPlace()
{
    window.soundStatus = Findings();
    window.inPlace = SoundCheck();
    if (!window.folder.empty())
        StatusOfSound(window.folder, window.soundStatus, &window.inPlace);
    PlanSoundInPlaceAtVolume();
}

void ShowStatus()
{
    Findings gauge;
    if (!window.folder.empty())
        StatusOfGauge(window.folder, gauge);
    SetDlgItemTextA(window.dialog, IDC_FOLDER,
                    window.folder.empty() ? FormatMessageText(MessageId::NoFolderFound).c_str() : window.folder.c_str());
    // Its version after the first line; a release other than this program's
    // once in the log as well, with what to do.
    std::string gaugeLine = FirstLine(gauge);
    if (gauge.list.size() > 1) {
        const Finding& version = gauge.list[1];
        gaugeLine = FormatMessageText(MessageId::ListMore, gaugeLine, version.text);
        if (version.kind != FindingKind::Done && window.versionSaidFor != window.folder)
            Log(WindowLine(version));
        window.versionSaidFor = window.folder;
    }
    SetDlgItemTextA(window.dialog, IDC_GAUGE_STATUS, gaugeLine.c_str());
    SetDlgItemTextA(window.dialog, IDC_SOUND_STATUS, FirstLine(window.soundStatus).c_str());
    FillPanels();
    ShowSound();
}

// The volume as the slider stands, in percent.
int SliderVolume()
{
    return int(SendDlgItemMessageA(window.dialog, IDC_VOLUME, TBM_GETPOS, 0, 0)) * VOLUME_STEP;
}

void ShowVolume(int percent)
{
    SetDlgItemTextW(window.dialog, IDC_VOLUME_LABEL,
                    (WindowWide(WindowText::VolumeLabel) + std::to_wstring(percent) + L" %").c_str());
}

// The slider put at percent by the window, not the user: nothing planned.
void SetVolume(int percent)
{
    SendDlgItemMessageA(window.dialog, IDC_VOLUME, TBM_SETPOS, TRUE, percent / VOLUME_STEP);
    ShowVolume(percent);
    window.volume = percent;
}

void OfferSound(const std::string& path)
{
    window.chosen = FullPath(path);
    window.offered = PlanSound(window.chosen, OptionsForPlacing());
    if (window.offered.kind == SoundPlanKind::Refuse)
        Log(FormatMessageText(MessageId::OfferRefused, window.chosen, RefusalWords(window.offered)));
    else
        Log(FormatMessageText(MessageId::Offered, window.chosen));
    ShowSound();
}

// The one place the window words what Put it in place did, each path
// named as the window names it.
Findings PlacedFindings(const SoundPlan& plan, const SoundPlaced& placed)
{
    const std::string source = Relative(plan.source), target = Relative(placed.target);
    // A refusal only an administrator overcomes carries that advice.
    const Advice refused = RefusalAdvice(placed.problem);
    Findings said;
    switch (placed.outcome) {
    case PlacedOutcome::AlreadyThere: said.Done(target, FormatMessageText(MessageId::SoundAlready)); break;
    case PlacedOutcome::SourceUnreadable:
        said.Problem(source, FormatMessageText(MessageId::CannotReadIt, FileProblemWords(placed.problem)));
        break;
    case PlacedOutcome::Refused: said.Problem(source, FormatMessageText(MessageId::CannotBeUsed, RefusalWords(plan))); break;
    case PlacedOutcome::NoSoundFolder:
        said.Add(FindingKind::Problem, Relative(placed.soundFolder),
                 0, FormatMessageText(MessageId::CannotMakeFolder, FileProblemWords(placed.problem)), refused);
        break;
    case PlacedOutcome::CannotChange:
        said.Add(FindingKind::Problem, target, 0, FormatMessageText(MessageId::CannotBeChanged, FileProblemWords(placed.problem)),
                 refused);
        break;
    case PlacedOutcome::CannotWrite:
        said.Add(FindingKind::Problem, target, 0, FormatMessageText(MessageId::NothingChanged, FileProblemWords(placed.problem)), refused);
        break;
    case PlacedOutcome::Placed:
        said.Done(target, plan.kind == SoundPlanKind::Copy
                              ? FormatMessageText(MessageId::PlacedCopy, source, SoundVerdictWords(plan.check))
                              : FormatMessageText(MessageId::PlacedConverted, source, ConversionWords(plan.conversion)));
        if (!placed.backup.empty())
            said.Done(Relative(placed.backup), placed.marked ? FormatMessageText(MessageId::SoundMarkMade) : FormatMessageText(MessageId::SoundBackupMade));
        break;
    }
    return said;
}

// A sound that would be very quiet or clipped in place: the pilot is asked
// first, with the level as the sound area says it. True: write it.
bool LevelIsTaken(const SoundPlan& plan)
{
    const bool converted = plan.kind == SoundPlanKind::Convert;
    const SoundLevel& level = converted ? plan.conversion.level : plan.check.level;
    const SoundLevelAtVolume atVolume = {level, converted && plan.conversion.volume.fate != SoundVolumeFate::Unchanged
                                                    ? FormatMessageText(MessageId::AtPercent, PercentWords(plan.conversion.volume.percent))
                                                    : ""};
    for (const SoundNote& note : SoundNotes(plan.check, level)) {
        if (note.kind != SoundNoteKind::VeryQuiet && note.kind != SoundNoteKind::Clipped)
            continue;
        const std::string question =
            FormatMessageText(MessageId::LevelQuestion, SoundNoteWords(plan.check, note, NoteForm::Sentence, &atVolume));
        return MessageBoxA(window.dialog, question.c_str(), FormatMessageText(MessageId::LevelQuestionTitle).c_str(),
                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    return true;
}

// Put back the original sound: the one backup moved back over the sound in
// place, as uninstall puts it back.
void PutBackOriginal()
{
    const std::string target = JoinPath(window.folder, CUE_PATH);
    FileProblem problem;
    Findings said;
    if (PutBackBackup(target, &problem))
        said.Done(Relative(target), FormatMessageText(MessageId::SoundPutBack, Relative(BackupOf(target))));
    else
        said.Add(FindingKind::Problem, Relative(target), 0,
                 FormatMessageText(MessageId::CannotBePutBack, FileProblemWords(problem)), RefusalAdvice(problem));
    Log(said);
    SetVolume(VOLUME_UNCHANGED);
    LookAtSoundInPlace();
    ShowStatus();
}

// Carries out a sound's plan: the offered one's or the sound in place's at
// the volume, as shown, or one chosen in the file dialog, planned as it is
// chosen.
void PutInPlace(const SoundPlan& plan)
{
    if (window.folder.empty()) {
        Log(FormatMessageText(MessageId::ChooseFolderFirst));
        return;
    }
    if (!LevelIsTaken(plan)) {
        Log(FormatMessageText(MessageId::NotPutInPlace, Relative(plan.source)));
        return;
    }
    const SoundPlaced done = PutSoundInPlace(window.folder, plan);
    const Findings said = PlacedFindings(plan, done);
    const bool placed = done.Done();
    if (placed && plan.source == window.chosen)
        window.chosen.clear();
    // The sound in place now has the volume: the slider goes back to 100 %,
    // so that Play plays it as it is, not at that volume once more.
    if (placed)
        SetVolume(VOLUME_UNCHANGED);
    Log(said);
    LookAtSoundInPlace();
    ShowStatus();
}

// A gauge in a window that starts closed, and what to do in the list.
void LogStartsClosed(const std::string& file, const std::string& section, const std::string& title,
                     const std::string& mainWindow, const std::string& mainTitle)
{
    Log(At(file) + StartsClosedWords(section, title, mainWindow, mainTitle, Face::Window));
}

// Said once for the folder: the panels whose gauge starts closed.
void LogPanelsThatStartClosed()
{
    for (const AircraftPanel& panel : window.panels)
        for (const GaugePlace& gauge : panel.gauges)
            if (panel.alias.empty() && gauge.startsClosed)
                LogStartsClosed(panel.path, gauge.window, gauge.title, panel.mainWindow, panel.mainWindowTitle);
}

// The rows of the panel a change wrote, itself and those that share it,
// shown from the change: no panel.cfg is read again.
void ShowPanelChange(const PanelChange& change)
{
    if (change.outcome != PanelOutcome::Added && change.outcome != PanelOutcome::Removed &&
        change.outcome != PanelOutcome::AlreadyThere)
        return;
    std::vector<GaugePlace> gauges;
    if (change.outcome != PanelOutcome::Removed)
        gauges.push_back({change.section, change.line, change.gaugeLine, !change.gaps.empty(), change.startsClosed,
                          change.sectionTitle});
    HWND list = GetDlgItem(window.dialog, IDC_PANELS);
    window.filling = true;
    for (size_t i = 0; i < window.panels.size(); ++i) {
        AircraftPanel& panel = window.panels[i];
        const std::string& holds = panel.alias.empty() ? panel.path : panel.target;
        if (holds.empty() || !SameFile(holds, change.file))
            continue;
        panel.gauges = gauges;
        ShowPanelRow(list, int(i));
    }
    window.filling = false;
}

// A check box the user changed: the row shows the panel as it now is, or
// as it was after a refusal.
void PanelChecked(int item, bool checked)
{
    if (item < 0 || item >= int(window.panels.size()))
        return;
    const AircraftPanel& panel = window.panels[item];
    if (checked == !panel.gauges.empty())
        return;
    // As add: the gauge goes on no panel where it could not show.
    std::string module, problem;
    if (checked && !PanelCanShowGauge(panel.alias.empty() || panel.target.empty() ? panel.path : panel.target, &module,
                                      &problem)) {
        Log(At(module) + NoGaugeModuleWords(problem));
        window.filling = true;
        ShowPanelRow(GetDlgItem(window.dialog, IDC_PANELS), item);
        window.filling = false;
        return;
    }
    const PanelChange change = checked ? AddGauge(panel.path, GaugePlacement()) : RemoveGauge(panel.path);
    Log(PanelChangeWords(change, Face::Window));
    ShowPanelChange(change);
    window.filling = true;
    ShowPanelRow(GetDlgItem(window.dialog, IDC_PANELS), item);
    window.filling = false;
}

// Take it off every panel: remove --all's work, each panel's change logged
// and shown.
void TakeOffEveryPanel()
{
    if (window.folder.empty()) {
        Log(FormatMessageText(MessageId::ChooseFolderFirst));
        return;
    }
    const GaugeRemoval removal = RemoveFromEveryPanel(window.folder);
    Log(GaugeRemovalWords(removal));
    for (const PanelChange& change : removal.panels)
        ShowPanelChange(change);
}

// Play: the sound as the gauge will play it, on the window's own device:
// the offered one as Put it in place makes it, the one in place at the
// volume.
void Play()
{
    const std::string path = SoundToPlay();
    const SoundPlan* plan = PlanToPlay();
    PlayRequest request;
    request.path = path;
    request.window = window.dialog;
    request.plan = plan;
    const PlayResult played = PlayAsGauge(request);
    const std::string what =
        plan != nullptr && plan->kind == SoundPlanKind::Convert
            ? FormatMessageText(MessageId::PlayConverted, Relative(path), ConversionWords(plan->conversion))
            : VerdictLine(CheckToPlay(), !window.chosen.empty());
    switch (played.outcome) {
    case PlayOutcome::NoDevice:
        Log(FormatMessageText(MessageId::NoSoundDevice));
        break;
    case PlayOutcome::NothingToPlay: Log(FormatMessageText(MessageId::NothingToPlay, what)); break;
    case PlayOutcome::Playing: Log(FormatMessageText(MessageId::Playing, what)); break;
    }
}

void ChooseSound()
{
    char path[MAX_PATH * 2] = "";
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    dialog.hwndOwner = window.dialog;
    // Kept until the dialog has closed.
    const std::string filter = WindowAnsi(WindowText::SoundFilter);
    const std::string title = WindowAnsi(WindowText::SoundTitle);
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path;
    dialog.nMaxFile = sizeof path;
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // Offered as a drop offers it: Play, the volume, then Put it in place.
    if (GetOpenFileNameA(&dialog))
        OfferSound(path);
}

// The program started again, elevated, on the same simulator folder: this
// window closes once Windows has started it (the user may refuse).
void RunAsAdministrator()
{
    const ElevatedStart start = ElevatedStartOn(window.folder, ProgramLanguage());
    SHELLEXECUTEINFOA run = {};
    run.cbSize = sizeof run;
    run.hwnd = window.dialog;
    run.lpVerb = start.verb.c_str();
    run.lpFile = start.program.c_str();
    run.lpParameters = start.parameters.c_str();
    run.lpDirectory = start.folder.empty() ? nullptr : start.folder.c_str();
    run.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&run)) {
        EndDialog(window.dialog, 0);
        return;
    }
    const DWORD error = GetLastError();
    Log(error == ERROR_CANCELLED ? FormatMessageText(MessageId::NotElevatedNo) : FormatMessageText(MessageId::NotElevated, ErrorWords(error)));
}

void ChooseFolder()
{
    char path[MAX_PATH] = "";
    BROWSEINFOA browse = {};
    browse.hwndOwner = window.dialog;
    browse.pszDisplayName = path;
    const std::string prompt = WindowAnsi(WindowText::FolderPrompt);
    browse.lpszTitle = prompt.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    if (chosen == nullptr)
        return;
    const bool got = SHGetPathFromIDListA(chosen, path) != FALSE;
    IMalloc* memory = nullptr;
    if (SUCCEEDED(SHGetMalloc(&memory))) {
        memory->Free(chosen);
        memory->Release();
    }
    if (!got)
        return;
    window.folder = path;
    if (!IsSimulatorFolder(window.folder))
        Log(FormatMessageText(MessageId::NoAircraftFolderIsThisLine, window.folder));
    LookAtSoundInPlace();
    ShowStatus();
    LogPanelsThatStartClosed();
}

// The volume moved to window.volume: the user's change, so the sounds Play
// and Put it in place take are planned again, from the checks made when
// they were offered or looked at: no file is read again.
void VolumeChanged()
{
    if (!window.chosen.empty())
        window.offered = PlanSound(window.offered.check, OptionsForPlacing());
    PlanSoundInPlaceAtVolume();
    ShowSound();
}


// The slider moved: its label follows every move, the plan only where the
// slider stops (a drag's end, a key), since a plan shapes the whole sound.
void VolumeMoved(int how)
{
    const int percent = SliderVolume();
    ShowVolume(percent);
    if (how == TB_THUMBTRACK || percent == window.volume)
        return;
    window.volume = percent;
    VolumeChanged();
}

// The slider's keys as a pilot expects them: Up, Right and Page Up louder,
// Down, Left and Page Down quieter (a plain trackbar turns Up and Page Up
// to the left), Home and End the ends.
WNDPROC trackbarProcedure = nullptr;
LRESULT CALLBACK VolumeKeys(HWND slider, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN) {
        int steps = 0;
        switch (wParam) {
        case VK_UP:
        case VK_RIGHT: steps = 1; break;
        case VK_DOWN:
        case VK_LEFT: steps = -1; break;
        case VK_PRIOR: steps = 5; break;
        case VK_NEXT: steps = -5; break;
        default: break;
        }
        if (steps != 0) {
            const LRESULT at = SendMessageA(slider, TBM_GETPOS, 0, 0);
            SendMessageA(slider, TBM_SETPOS, TRUE, at + steps);
            SendMessageA(GetParent(slider), WM_HSCROLL, MAKEWPARAM(steps > 0 ? TB_LINEDOWN : TB_LINEUP, 0),
                         reinterpret_cast<LPARAM>(slider));
            return 0;
        }
    }
    return CallWindowProcA(trackbarProcedure, slider, message, wParam, lParam);
}

void Dropped(HDROP drop)
{
    char path[MAX_PATH * 2] = "";
    const UINT files = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    if (files > 0 && DragQueryFileA(drop, 0, path, sizeof path) > 0) {
        if (files > 1)
            Log(FormatMessageText(MessageId::OneSoundAtATime, std::to_string(files)));
        if (IsFile(path))
            OfferSound(path);
    }
    DragFinish(drop);
}

void Layout(int width, int height)
{
    const int dx = width - window.client.cx > 0 ? width - window.client.cx : 0;
    const int dy = height - window.client.cy > 0 ? height - window.client.cy : 0;
    HDWP moves = BeginDeferWindowPos(ANCHOR_COUNT);
    for (int i = 0; i < ANCHOR_COUNT && moves; ++i) {
        const Anchor& a = ANCHORS[i];
        const RECT& r = window.placed[i];
        moves = DeferWindowPos(moves, GetDlgItem(window.dialog, a.id), nullptr, r.left + a.moveX * dx / 3,
                               r.top + a.moveY * dy / 3, r.right - r.left + a.growX * dx / 3,
                               r.bottom - r.top + a.growY * dy / 3, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves)
        EndDeferWindowPos(moves);
    HWND list = GetDlgItem(window.dialog, IDC_PANELS);
    ListView_SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
    // Moved controls leave their old places behind: paint everything anew.
    RedrawWindow(window.dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void AddColumn(HWND list, int column, WindowText title, int width)
{
    std::wstring text = WindowWide(title);
    LVCOLUMNW c = {};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    c.pszText = &text[0];
    c.cx = width;
    c.iSubItem = column;
    SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
}

void Start(HWND dialog)
{
    window.dialog = dialog;
    // The program's icon on the title bar and in the task bar, at the sizes
    // the system asks for (shared: the system keeps and frees them).
    HINSTANCE program = GetModuleHandleA(nullptr);
    const int sizes[][2] = {{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}};
    for (const auto& size : sizes)
        SendMessageA(dialog, WM_SETICON, size[0],
                     reinterpret_cast<LPARAM>(LoadImageA(program, MAKEINTRESOURCEA(IDI_SETUP), IMAGE_ICON,
                                                         GetSystemMetrics(size[1]), GetSystemMetrics(size[1]),
                                                         LR_SHARED)));
    RECT outer, client;
    GetWindowRect(dialog, &outer);
    GetClientRect(dialog, &client);
    window.smallest = {outer.right - outer.left, outer.bottom - outer.top};
    window.client = {client.right, client.bottom};
    for (int i = 0; i < ANCHOR_COUNT; ++i) {
        GetWindowRect(GetDlgItem(dialog, ANCHORS[i].id), &window.placed[i]);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&window.placed[i]), 2);
    }
    HWND list = GetDlgItem(dialog, IDC_PANELS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    RECT listRect;
    GetClientRect(list, &listRect);
    AddColumn(list, 0, WindowText::PanelColumn, listRect.right * 3 / 10);
    AddColumn(list, 1, WindowText::GaugeColumn, listRect.right * 45 / 100);
    AddColumn(list, 2, WindowText::SharedColumn, listRect.right / 4);
    ListView_SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
    SendDlgItemMessageA(dialog, IDC_LOG, EM_SETLIMITTEXT, 0, 0);
    HWND volume = GetDlgItem(dialog, IDC_VOLUME);
    SendMessageA(volume, TBM_SETRANGE, FALSE, MAKELPARAM(VOLUME_LOWEST / VOLUME_STEP, VOLUME_HIGHEST / VOLUME_STEP));
    SendMessageA(volume, TBM_SETLINESIZE, 0, 1);
    SendMessageA(volume, TBM_SETPAGESIZE, 0, 5);
    trackbarProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(volume, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(VolumeKeys)));
    // A tick at each hundred: 100 % is where the sound is as it was made.
    for (int percent = 100; percent < VOLUME_HIGHEST; percent += 100)
        SendMessageA(volume, TBM_SETTIC, 0, percent / VOLUME_STEP);
    SetVolume(VOLUME_UNCHANGED);

    // The run's simulator folder, as every command takes it.
    if (window.folder.empty() && IsSimulatorFolder(RunSimulatorFolder()))
        window.folder = FullPath(RunSimulatorFolderPath());
    // Windows passes no drag from Explorer, which is not elevated, to an
    // elevated window.
    if (ElevatedAboveTheDesktop())
        Log(FormatMessageText(MessageId::ElevatedNoDrag));
    if (window.folder.empty())
        Log(FormatMessageText(MessageId::ChooseFolder, NoSimulatorFolderWords(ProgramFolder(), CurrentFolder())));
    else if (!RunFolderLine().empty() && window.startFolder.empty())
        Log(RunFolderLine());
    else
        Log(FormatMessageText(MessageId::WorkingOn, window.folder));
    if (!window.startProblem.empty())
        Log(window.startProblem);
    LookAtSoundInPlace();
    ShowStatus();
    LogPanelsThatStartClosed();
}

INT_PTR HandleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog);
        if (lParam != 0)
            OfferSound(reinterpret_cast<const char*>(lParam));
        // The keyboard starts on the panels: arrows and Space check them.
        SetFocus(GetDlgItem(dialog, IDC_PANELS));
        return FALSE;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            Layout(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = window.smallest.cx;
        limits->ptMinTrackSize.y = window.smallest.cy;
        return TRUE;
    }
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_VOLUME))
            VolumeMoved(LOWORD(wParam));
        return TRUE;
    case WM_DROPFILES:
        Dropped(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (change->hdr.idFrom == IDC_PANELS && change->hdr.code == LVN_ITEMCHANGED && !window.filling &&
            (change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK))
            PostMessageA(dialog, WM_PANEL_CHECKED, change->iItem,
                         ((change->uNewState & LVIS_STATEIMAGEMASK) >> 12) == 2);
        return TRUE;
    }
    case WM_PANEL_CHECKED:
        PanelChecked(int(wParam), lParam != 0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_PLAY: Play(); return TRUE;
        case IDC_CHOOSE_SOUND: ChooseSound(); return TRUE;
        case IDC_PUT_SOUND:
            // Off, it does nothing, however the click reaches it.
            if (!IsWindowEnabled(GetDlgItem(dialog, IDC_PUT_SOUND)))
                return TRUE;
            if (!window.chosen.empty()) {
                PutInPlace(window.offered);
            } else if (PlanToPlay() != nullptr) {
                // A copy: looking at the sound in place again plans it anew.
                const SoundPlan atVolume = window.inPlaceAtVolume;
                PutInPlace(atVolume);
            }
            return TRUE;
        case IDC_CHOOSE_FOLDER: ChooseFolder(); return TRUE;
        case IDC_PUT_BACK: PutBackOriginal(); return TRUE;
        case IDC_REMOVE_ALL: TakeOffEveryPanel(); return TRUE;
        case IDC_RUN_AS_ADMIN: RunAsAdministrator(); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        StopPlaying();
        return TRUE;
    }
    return FALSE;
}

// Every message's handling, and what the work throws said in the log: no
// exception may cross the system's dispatch, and the window stays open.
INT_PTR CALLBACK SetupDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return HandleMessage(dialog, message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        Log(window.chosen.empty() ? FormatMessageText(MessageId::OutOfMemoryTheFile) : FormatMessageText(MessageId::OutOfMemory, window.chosen));
    } catch (const std::exception& e) {
        Log(FormatMessageText(MessageId::StoppedByError, e.what()));
    }
    return TRUE;
}

// Started by a double-click, the program has a console of its own, which
// nobody reads: let it go. From a command prompt the prompt shares it.
void LetOwnConsoleGo()
{
    if (StartedFromExplorer())
        FreeConsole();
}

} // namespace

bool StartedFromExplorer()
{
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2) == 1;
}

bool IsDroppedSound(int argc, char** argv)
{
    if (argc != 2)
        return false;
    const std::string path = argv[1];
    if (path.size() <= 4 || !IsFile(path))
        return false;
    const char* extension = path.c_str() + path.size() - 4;
    return lstrcmpiA(extension, ".wav") == 0 || lstrcmpiA(extension, ".mp3") == 0;
}

bool IsSimulatorFolderArgument(int argc, char** argv)
{
    return argc == 2 && IsSimulatorFolder(argv[1]);
}

int RunSetupWindow(const std::string& sound, const std::string& folder, const std::string& problem)
{
    window.folder = folder.empty() ? std::string() : FullPath(folder);
    window.startFolder = window.folder;
    window.startProblem = problem;
    LetOwnConsoleGo();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The dialog of the chosen language, not the one Windows would pick by the user's.
    HINSTANCE program = GetModuleHandleA(nullptr);
    const LPARAM offered = sound.empty() ? 0 : reinterpret_cast<LPARAM>(sound.c_str());
    HRSRC found = FindResourceExA(program, RT_DIALOG, MAKEINTRESOURCEA(IDD_SETUP),
                                  LanguageResourceId(ProgramLanguage()));
    const auto* layout = found ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(program, found))) : nullptr;
    const INT_PTR result =
        layout ? DialogBoxIndirectParamA(program, layout, nullptr, SetupDialog, offered)
               : DialogBoxParamA(program, MAKEINTRESOURCEA(IDD_SETUP), nullptr, SetupDialog, offered);
    return result == -1 ? 1 : 0;
}
