// The sound pane: the sound Play plays (the one offered, else the one in
// place), its check-sound verdict and notes, what Put it in place will do
// with it, the volume slider both take, Choose sound..., a dropped file,
// Put back, and the question before a very quiet or clipped sound is written.
#include "setup/window/sound_pane.h"
#include "setup/window/frame.h"
#include "setup/window/log_pane.h"
#include "setup/window/shown_paths.h"
#include "setup/window/window_ids.h"
#include "setup/window/window_state.h"
#include "setup/window/window_texts.h"

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/folder_list.h"
#include "setup/words/numbers.h"
#include "setup/words/status_words.h"
#include "setup/words/file_words.h"
#include "setup/words/finding_words.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_format.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_play.h"
#include "setup/work/status.h"
#include "setup/work/uninstall.h"
#include "setup/words/format_words.h"
#include "setup/words/message_text.h"
#include "setup/words/sound_words.h"

#include "sound/cue_rules.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <cmath>
#include <string>
#include <vector>

namespace setup_window {
namespace {

// A check's verdict as the window words it: the file, the verdict, the
// window's advice (for an offered sound, none that Put it in place carries out).
std::string VerdictLine(const SoundCheck& check, bool offered)
{
    Finding verdict = SoundCheckFinding(check);
    verdict.file = ShownPath(check.file);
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
    const Finding why = ConvertRefusalFinding(ShownPath(plan.source), plan.conversion);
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

} // namespace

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

namespace {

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

} // namespace

// The sound in place, looked at anew: when the folder is chosen and after
// the sound is put in place, not at every refresh.
void LookAtSoundInPlace()
{
    window.soundStatus = Findings();
    window.inPlace = SoundCheck();
    if (!window.folder.empty()) {
        const SoundStatus status = StatusOfSound(window.folder);
        window.inPlace = status.check;
        window.soundStatus = SoundStatusWords(status);
    }
    PlanSoundInPlaceAtVolume();
}

namespace {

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

} // namespace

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

namespace {

// The one place the window words what Put it in place did, each path
// named as the window names it.
Findings PlacedFindings(const SoundPlan& plan, const SoundPlaced& placed)
{
    const std::string source = ShownPath(plan.source), target = ShownPath(placed.target);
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
        said.Add(FindingKind::Problem, ShownPath(placed.soundFolder),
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
            said.Done(ShownPath(placed.backup), placed.marked ? FormatMessageText(MessageId::SoundMarkMade) : FormatMessageText(MessageId::SoundBackupMade));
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

} // namespace

// Put back the original sound: the one backup moved back over the sound in
// place, as uninstall puts it back.
void PutBackOriginal()
{
    const std::string target = JoinPath(window.folder, CUE_PATH);
    FileProblem problem;
    Findings said;
    if (PutBackBackup(target, &problem))
        said.Done(ShownPath(target), FormatMessageText(MessageId::SoundPutBack, ShownPath(BackupOf(target))));
    else
        said.Add(FindingKind::Problem, ShownPath(target), 0,
                 FormatMessageText(MessageId::CannotBePutBack, FileProblemWords(problem)), RefusalAdvice(problem));
    Log(said);
    SetVolume(VOLUME_UNCHANGED);
    LookAtSoundInPlace();
    ShowStatus();
}

namespace {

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
        Log(FormatMessageText(MessageId::NotPutInPlace, ShownPath(plan.source)));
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

} // namespace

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
            ? FormatMessageText(MessageId::PlayConverted, ShownPath(path), ConversionWords(plan->conversion))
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

void PutSoundClicked()
{
    if (!window.chosen.empty()) {
        PutInPlace(window.offered);
    } else if (PlanToPlay() != nullptr) {
        // A copy: looking at the sound in place again plans it anew.
        const SoundPlan atVolume = window.inPlaceAtVolume;
        PutInPlace(atVolume);
    }
}

namespace {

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

} // namespace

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

void StartVolumeSlider(HWND dialog)
{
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

} // namespace setup_window
