// Driving the setup program's window from a test, as a user would: the
// program started as a child, its window found by its title, its controls
// by their identifiers; texts read with WM_GETTEXT, the list view's items
// through a page of the child's own memory (its messages carry pointers
// that only mean something there), keys and clicks posted to the controls.
// The program starts as every test's child does (testrig/child_process.h);
// every wait is for a condition (testrig/wait.h), with a generous bound.
#pragma once

#include "setup/window/window_ids.h"
#include "testrig/child_process.h"
#include "testrig/wait.h"

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

// Every wait's bound, far above anything a loaded machine needs, and its
// poll, gentle on a machine that runs many windows at once.
constexpr DWORD WAIT_LIMIT_MS = 60000;
constexpr DWORD WAIT_POLL_MS = 20;

class SetupWindowDriver {
public:
    ~SetupWindowDriver() { Close(); }

    // Starts exe with arguments in folder, with token when one is given (a
    // program that is not elevated); true once its window is shown.
    // flags: CreateProcess's, CREATE_NEW_CONSOLE to start it as Explorer
    // does, with a console of its own.
    bool Start(const std::string& exe, const std::string& arguments, const std::string& folder,
               HANDLE token = nullptr, DWORD flags = 0)
    {
        ChildStart how;
        how.folder = folder;
        how.token = token;
        how.flags = flags;
        if (!StartChild(exe, arguments, &process_, how))
            return false;
        remote_ = VirtualAllocEx(process_.hProcess, nullptr, REMOTE_BYTES, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        return remote_ != nullptr && WaitFor([this] { return (dialog_ = FindOwnWindow(SETUP_WINDOW_TITLE)) != nullptr ||
                                                        (dialog_ = FindOwnWindow(SETUP_WINDOW_TITLE_GERMAN)) != nullptr; },
                                             WAIT_LIMIT_MS, WAIT_POLL_MS);
    }

    // Closes the window as its Close button does and waits for the program
    // to end; its exit code, or ~0 when it did not end.
    DWORD Close()
    {
        if (process_.hProcess == nullptr)
            return ~0u;
        if (dialog_ != nullptr)
            PostMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
        DWORD code = ~0u;
        if (WaitForSingleObject(process_.hProcess, WAIT_LIMIT_MS) == WAIT_OBJECT_0)
            GetExitCodeProcess(process_.hProcess, &code);
        else
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        process_ = {};
        dialog_ = nullptr;
        return code;
    }

    bool Running() const { return process_.hProcess != nullptr; }
    HWND Dialog() const { return dialog_; }
    HWND Control(int id) const { return GetDlgItem(dialog_, id); }

    std::string Text(int id) const { return TextOf(Control(id)); }

    static std::string TextOf(HWND control)
    {
        const LRESULT length = SendMessageA(control, WM_GETTEXTLENGTH, 0, 0);
        std::string text(size_t(length) + 1, '\0');
        const LRESULT got = SendMessageA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
        text.resize(size_t(got));
        return text;
    }

    // The log pane's lines.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        const std::string text = Text(IDC_LOG);
        size_t begin = 0;
        for (size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2)
            lines.push_back(text.substr(begin, end - begin));
        return lines;
    }

    // Waits for a line after the first `lines` of the log to contain `words`.
    bool WaitForLog(size_t lines, const std::string& words) const
    {
        return WaitFor(
            [&] {
                const std::vector<std::string> log = Log();
                for (size_t i = lines; i < log.size(); ++i)
                    if (log[i].find(words) != std::string::npos)
                        return true;
                return false;
            },
            WAIT_LIMIT_MS, WAIT_POLL_MS);
    }

    bool Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    // The volume slider's position, in its steps.
    int SliderPosition(int id) const { return int(SendMessageA(Control(id), TBM_GETPOS, 0, 0)); }

    // A click on a button that does its work before it returns.
    void Click(int id) const { SendMessageA(Control(id), BM_CLICK, 0, 0); }
    // A click on a button that opens a dialog of its own.
    void ClickLater(int id) const { PostMessageA(Control(id), BM_CLICK, 0, 0); }

    // A key pressed and let go on a control, as the keyboard sends it there
    // once the control has the focus.
    void Key(int id, WPARAM key) const
    {
        const UINT scan = MapVirtualKeyA(UINT(key), 0);
        PostMessageA(Control(id), WM_KEYDOWN, key, LPARAM(1 | scan << 16));
        PostMessageA(Control(id), WM_KEYUP, key, LPARAM(1 | scan << 16 | 0xC0000000u));
    }

    // Waits for a control's text to be `text`.
    bool WaitForText(int id, const std::string& text) const
    {
        return WaitFor([&] { return Text(id) == text; }, WAIT_LIMIT_MS, WAIT_POLL_MS);
    }

    int Items() const { return int(SendMessageA(Control(IDC_PANELS), LVM_GETITEMCOUNT, 0, 0)); }

    std::string ItemText(int item, int column) const
    {
        LVITEMA cell = {};
        cell.iSubItem = column;
        cell.pszText = static_cast<char*>(remote_) + TEXT_OFFSET;
        cell.cchTextMax = REMOTE_BYTES - TEXT_OFFSET;
        WriteProcessMemory(process_.hProcess, remote_, &cell, sizeof cell, nullptr);
        SendMessageA(Control(IDC_PANELS), LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(remote_));
        char text[REMOTE_BYTES - TEXT_OFFSET] = "";
        ReadProcessMemory(process_.hProcess, static_cast<char*>(remote_) + TEXT_OFFSET, text, sizeof text - 1,
                          nullptr);
        return text;
    }

    // The row whose first column is `name`, or -1.
    int Item(const std::string& name) const
    {
        for (int i = 0; i < Items(); ++i)
            if (ItemText(i, 0) == name)
                return i;
        return -1;
    }

    bool Checked(int item) const
    {
        const LRESULT state = SendMessageA(Control(IDC_PANELS), LVM_GETITEMSTATE, item, LVIS_STATEIMAGEMASK);
        return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
    }

    // What a user does to check or uncheck a row by keyboard: select it
    // with the focus on it, then press Space.
    void PressSpaceOn(int item) const
    {
        LVITEMA state = {};
        state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        state.state = LVIS_FOCUSED | LVIS_SELECTED;
        WriteProcessMemory(process_.hProcess, remote_, &state, sizeof state, nullptr);
        HWND list = Control(IDC_PANELS);
        SendMessageA(list, LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(remote_));
        PostMessageA(list, WM_KEYDOWN, VK_SPACE, 0x00390001);
        PostMessageA(list, WM_KEYUP, VK_SPACE, 0xC0390001);
    }

    // A file dropped on the window, as the shell hands it over: a DROPFILES
    // block with the name, in the receiving process.
    void Drop(const std::string& path) const
    {
        std::vector<char> block(sizeof(DROPFILES) + path.size() + 2, '\0');
        auto* files = reinterpret_cast<DROPFILES*>(block.data());
        files->pFiles = sizeof(DROPFILES);
        path.copy(block.data() + sizeof(DROPFILES), path.size());
        void* there = VirtualAllocEx(process_.hProcess, nullptr, block.size() + DROP_OFFSET, MEM_COMMIT | MEM_RESERVE,
                                     PAGE_READWRITE);
        char* at = static_cast<char*>(there) + DROP_OFFSET;
        WriteProcessMemory(process_.hProcess, at, block.data(), block.size(), nullptr);
        PostMessageA(dialog_, WM_DROPFILES, reinterpret_cast<WPARAM>(at), 0);
    }

    // Another top-level window of the program, such as its file dialog.
    HWND FindOwnWindow(const char* title) const
    {
        Search search = {process_.dwProcessId, title, nullptr};
        EnumWindows(Found, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

private:
    struct Search {
        DWORD process;
        const char* title;
        HWND found;
    };
    static BOOL CALLBACK Found(HWND window, LPARAM context)
    {
        auto* s = reinterpret_cast<Search*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == s->process && IsWindowVisible(window) && TextOf(window) == s->title) {
            s->found = window;
            return FALSE;
        }
        return TRUE;
    }

    static constexpr SIZE_T REMOTE_BYTES = 4096;
    static constexpr SIZE_T TEXT_OFFSET = 512;
    // Room before the drop block, where a heap would keep its header.
    static constexpr SIZE_T DROP_OFFSET = 64;

    PROCESS_INFORMATION process_ = {};
    HWND dialog_ = nullptr;
    void* remote_ = nullptr;
};
