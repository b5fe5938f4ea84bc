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

#include "setup/work/file_refusal.h"
#include "setup/work/file_replace.h"
#include "setup/work/paths.h"
#include "setup/words/status_words.h"
#include "setup/words/file_words.h"
#include "setup/words/finding_words.h"
#include "setup/work/sounds/sound_check.h"
#include "setup/work/sounds/sound_place.h"
#include "setup/work/sounds/sound_plan.h"
#include "setup/work/sounds/sound_play.h"
#include "setup/work/status.h"
#include "setup/words/message_text.h"
#include "setup/words/sound_words.h"

#include "sound/cue_rules.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <utility>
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

// The plan the pane shows, Play plays and Put it in place carries out: the
// offered sound's, else the sound in place's at the volume; none while
// there is neither.
const SoundPlan* ShownPlan()
{
    if (!window.chosen.empty())
        return &window.offered;
    return window.inPlace ? &window.inPlaceAtVolume : nullptr;
}

// A plan's lines: its check's verdict (the sound in place's is the Sound
// file line already), for the sound in place whether it is the release's
// own as status says it (a line of its own: the Sound file line has no
// room left), its notes at its volume, each a sentence of its own, then
// what Put it in place does with an offered sound, or the volume the one in
// place plays at.
std::vector<std::string> PlanLines(const SoundPlan& plan, bool offered)
{
    std::vector<std::string> lines;
    const std::string verdict = VerdictLine(*plan.check, offered);
    if (offered || verdict != FirstLine(window.soundStatus))
        lines.push_back(verdict);
    if (!offered && window.soundStatus.list.size() > 1)
        lines.push_back(WindowLine(window.soundStatus.list[1]));
    for (const SoundNote& note : plan.notes) {
        const Finding said = {note.finding, "", 0, SoundPlanNoteWords(plan, note, NoteForm::Sentence), note.advice};
        lines.push_back(FindingLine(said, WindowAdvice(said, offered)));
    }
    if (offered)
        lines.push_back(SoundPlanWords(plan));
    else if (plan.kind == SoundPlanKind::Convert)
        lines.push_back(SoundPlaysAtVolumeWords(plan));
    return lines;
}

SoundOptions OptionsForPlacing()
{
    SoundOptions options;
    options.volumePercent = window.volume;
    return options;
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
    const SoundPlan* plan = ShownPlan();
    if (plan != nullptr)
        for (const std::string& line : PlanLines(*plan, offered))
            text += (text.empty() ? "" : "\r\n") + line;
    SetDlgItemTextA(window.dialog, IDC_VERDICT, text.c_str());
    // Play plays what the gauge would: nothing of a sound the plan refuses,
    // which is never put in place either (the lines above say why). Put it
    // in place writes the offered sound, or the one in place at a volume.
    const bool plays = plan != nullptr && plan->kind != SoundPlanKind::Refuse;
    EnableWindow(GetDlgItem(window.dialog, IDC_PLAY), plays);
    EnableWindow(GetDlgItem(window.dialog, IDC_PUT_SOUND),
                 !window.folder.empty() && plays && (offered || plan->kind == SoundPlanKind::Convert));
    EnableWindow(GetDlgItem(window.dialog, IDC_PUT_BACK), OriginalIsKept());
}

namespace {

// The sound in place at the volume, for the pane, Play and Put it in place.
void PlanSoundInPlaceAtVolume()
{
    window.inPlaceAtVolume = window.inPlace ? PlanSoundInPlace(window.inPlace, window.volume) : SoundPlan();
}

} // namespace

// The sound in place, looked at anew: when the folder is chosen and after
// the sound is put in place, not at every refresh.
void LookAtSoundInPlace()
{
    window.soundStatus = Findings();
    window.inPlace = nullptr;
    if (!window.folder.empty()) {
        SoundStatus status = StatusOfSound(window.folder);
        window.soundStatus = SoundStatusWords(status);
        window.inPlace = std::make_shared<const SoundCheck>(std::move(status.check));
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
    SetDlgItemTextA(window.dialog, IDC_VOLUME_LABEL, FormatMessageText(MessageId::VolumeLabel, std::to_string(percent)).c_str());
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
    window.offered = PlanSound(CheckSoundOnce(window.chosen), OptionsForPlacing());
    if (window.offered.kind == SoundPlanKind::Refuse)
        Log(FormatMessageText(MessageId::OfferRefused, window.chosen, SoundRefusalWords(window.offered)));
    else
        Log(FormatMessageText(MessageId::Offered, window.chosen));
    ShowSound();
}

namespace {

// A sound that would be very quiet or clipped in place: the pilot is asked
// first, with the level as the sound area says it. True: write it.
bool LevelIsTaken(const SoundPlan& plan)
{
    for (const SoundNote& note : plan.notes) {
        if (note.kind != SoundNoteKind::VeryQuiet && note.kind != SoundNoteKind::Clipped)
            continue;
        const std::string question =
            FormatMessageText(MessageId::LevelQuestion, SoundPlanNoteWords(plan, note, NoteForm::Sentence));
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
        Log(FormatMessageText(MessageId::NotPutInPlace, ShownPath(plan.check->file)));
        return;
    }
    const SoundPlaced done = PutSoundInPlace(window.folder, plan);
    const Findings said = SoundPlacedFindings(plan, done, ShownPath);
    const bool placed = done.Done();
    if (placed && plan.check->file == window.chosen)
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
    // Off while the plan plays nothing; a click sent to it all the same does nothing.
    const SoundPlan* plan = ShownPlan();
    if (plan == nullptr || plan->kind == SoundPlanKind::Refuse)
        return;
    PlayRequest request;
    request.path = plan->check->file;
    request.window = window.dialog;
    request.plan = plan;
    const PlayResult played = PlayAsGauge(request);
    const std::string what = plan->kind == SoundPlanKind::Convert ? SoundPlayConvertedWords(*plan, ShownPath)
                                                                  : VerdictLine(*plan->check, !window.chosen.empty());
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
    std::string filter = FormatMessageText(MessageId::SoundDialogFilter);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    const std::string title = FormatMessageText(MessageId::SoundDialogTitle);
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
    } else if (window.inPlace && window.inPlaceAtVolume.kind == SoundPlanKind::Convert) {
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
