// The setup window's frame: the dialog it is made from, the state every
// pane reads, how the controls follow the window as it is resized, the
// folder with what status says of the gauge module and the sound, Choose
// folder... and Run as administrator, and the dialog procedure that hands
// each message to its pane (panel_pane, sound_pane, log_pane). The work is
// the commands' own (setup/work/); the window presents it and passes on
// what the user does.
#include "setup/window/window.h"
#include "setup/window/frame.h"
#include "setup/window/log_pane.h"
#include "setup/window/panel_pane.h"
#include "setup/window/sound_pane.h"
#include "setup/window/window_ids.h"
#include "setup/window/window_state.h"

#include "setup/work/elevated_start.h"
#include "setup/work/paths.h"
#include "setup/work/language.h"
#include "setup/work/sim_folder.h"
#include "setup/work/sounds/sound_play.h"
#include "setup/work/status.h"
#include "setup/words/file_words.h"
#include "setup/words/message_text.h"
#include "setup/words/status_words.h"
#include "setup/words/words.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <exception>
#include <new>
#include <string>

namespace setup_window {

SetupWindow window;

void ShowStatus()
{
    Findings gauge;
    if (!window.folder.empty())
        gauge = GaugeStatusWords(StatusOfGauge(window.folder));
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

// Where each control was placed in the dialog as made, and its sizes then.
struct Placing {
    RECT placed[ANCHOR_COUNT] = {};
    SIZE client = {};
    SIZE smallest = {};
};
Placing placing;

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
    const std::string prompt = FormatMessageText(MessageId::FolderDialogPrompt);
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

void Layout(int width, int height)
{
    const int dx = width - placing.client.cx > 0 ? width - placing.client.cx : 0;
    const int dy = height - placing.client.cy > 0 ? height - placing.client.cy : 0;
    HDWP moves = BeginDeferWindowPos(ANCHOR_COUNT);
    for (int i = 0; i < ANCHOR_COUNT && moves; ++i) {
        const Anchor& a = ANCHORS[i];
        const RECT& r = placing.placed[i];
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
    placing.smallest = {outer.right - outer.left, outer.bottom - outer.top};
    placing.client = {client.right, client.bottom};
    for (int i = 0; i < ANCHOR_COUNT; ++i) {
        GetWindowRect(GetDlgItem(dialog, ANCHORS[i].id), &placing.placed[i]);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placing.placed[i]), 2);
    }
    StartPanelList(dialog);
    StartLog(dialog);
    StartVolumeSlider(dialog);

    // The run's simulator folder, as every command takes it.
    if (window.folder.empty() && IsSimulatorFolder(RunSimulatorFolder()))
        window.folder = FullPath(RunSimulatorFolderPath());
    // Windows passes no drag from Explorer, which is not elevated, to an
    // elevated window.
    if (ElevatedAboveTheDesktop())
        Log(FormatMessageText(MessageId::ElevatedNoDrag));
    if (window.folder.empty())
        Log(FormatMessageText(MessageId::ChooseFolder, NoSimulatorFolderWords(ProgramFolder(), CurrentFolder())));
    else if (RunFolderChosen().taken != FolderTaken::NoChoice && window.startFolder.empty())
        Log(RunFolderWords(RunFolderChosen()));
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
        limits->ptMinTrackSize.x = placing.smallest.cx;
        limits->ptMinTrackSize.y = placing.smallest.cy;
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
            PutSoundClicked();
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

} // namespace setup_window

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
    setup_window::window.folder = folder.empty() ? std::string() : FullPath(folder);
    setup_window::window.startFolder = setup_window::window.folder;
    setup_window::window.startProblem = problem;
    setup_window::LetOwnConsoleGo();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // The dialog of the chosen language, not the one Windows would pick by the user's.
    HINSTANCE program = GetModuleHandleA(nullptr);
    const LPARAM offered = sound.empty() ? 0 : reinterpret_cast<LPARAM>(sound.c_str());
    HRSRC found = FindResourceExA(program, RT_DIALOG, MAKEINTRESOURCEA(IDD_SETUP),
                                  LanguageResourceId(ProgramLanguage()));
    const auto* layout = found ? static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(program, found))) : nullptr;
    const INT_PTR result =
        layout ? DialogBoxIndirectParamA(program, layout, nullptr, setup_window::SetupDialog, offered)
               : DialogBoxParamA(program, MAKEINTRESOURCEA(IDD_SETUP), nullptr, setup_window::SetupDialog, offered);
    return result == -1 ? 1 : 0;
}
