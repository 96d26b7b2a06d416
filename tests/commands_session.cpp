/*
 * Drives the real main dialog in-process. RunDialog runs a test body inside the dialog's modal
 * loop and then stops the dialog's resident part. DialogTest removes the settings file before and
 * after each test and builds a fresh ProgramUnderTest for each Run. CloseMessageBoxOf runs an
 * action on the test thread while a watcher thread finds, reads and dismisses the message box the
 * action opens. The other helpers read rows and selections of list controls and read, write or
 * delete the settings file through the application object's profile name.
 */
#include "tests/commands_session.h"
#include "tests/program_under_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/ModalSession.h"
#include "tests/support/Paths.h"

namespace commands {
namespace {

// One application object shared by every test; ProfilePath and RemoveProfile read its profile
// name.
CQuellanApp g_app;

// Walks the top-level windows and returns the first visible one of this process with dialog class
// "#32770", other than `except`, or null if there is none. Returning FALSE from the callback ends
// the walk at the first match.
HWND FindMessageBox(HWND except)
{
    struct Search {
        HWND except;
        HWND found;
    } search{except, nullptr};
    ::EnumWindows([](HWND hwnd, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hwnd, &pid);
        // Longer class names are cut to 31 characters, which still leaves the six characters of
        // "#32770" to compare.
        wchar_t cls[32] = {};
        ::GetClassNameW(hwnd, cls, 32);
        if (hwnd != s->except && pid == ::GetCurrentProcessId() && std::wstring(cls) == L"#32770" &&
            ::IsWindowVisible(hwnd)) {
            s->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TextOf(HWND hwnd)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(hwnd, text, 1024);
    return text;
}

// Fills `seen` from a live message box. 0xFFFF is the control id of a message box's text. The
// information icon is recognised by comparing handles with the shared system icon that LoadIconW
// with a null instance returns.
void ReadMessageBox(HWND box, SeenMessageBox& seen)
{
    seen.found = true;
    seen.owner = ::GetWindow(box, GW_OWNER);
    seen.caption = TextOf(box);
    seen.text = TextOf(::GetDlgItem(box, 0xFFFF));
    const HICON information = ::LoadIconW(nullptr, IDI_INFORMATION);
    for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t cls[32] = {};
        ::GetClassNameW(child, cls, 32);
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        // Hidden controls are skipped, so buttons holds only what the user can see, in child
        // order.
        if (!(style & WS_VISIBLE)) continue;
        if (std::wstring(cls) == L"Button") seen.buttons.push_back(::GetDlgCtrlID(child));
        if (std::wstring(cls) == L"Static" && (style & SS_TYPEMASK) == SS_ICON &&
            reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0)) == information)
            seen.informationIcon = true;
    }
}

}  // namespace

CQuellanApp& App()
{
    return g_app;
}

INT_PTR RunDialog(CQuellanDlg& dialog, const std::function<void()>& body, bool bodyEndsDialog)
{
    // The resident part is stopped whether or not the run succeeded, so a failed test leaves
    // nothing of it running.
    const harness::ModalRun run = harness::RunInModalLoop(g_app, dialog, body, bodyEndsDialog);
    // The run ends with its dialog, as the application's does.
    dialog.Resident().Stop();
    EXPECT_TRUE(run.ran) << "the dialog ended before the test ran in it";
    if (run.failure) ADD_FAILURE() << "exception in the dialog: " << harness::WhatOf(run.failure);
    return run.result;
}

DialogTest::DialogTest(const char* windowClass) : m_windowClass(windowClass) {}

void DialogTest::SetUp()
{
    RemoveProfile();
}

// Each call builds a new ProgramUnderTest whose dialog the body gets by reference; that object
// lives only until Run returns.
INT_PTR DialogTest::Run(const std::function<void(CQuellanDlg&)>& body, bool bodyEndsDialog)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    return RunDialog(dialog, [&] { body(dialog); }, bodyEndsDialog);
}

void Press(CQuellanDlg& dialog, int id)
{
    // lParam carries the control's own window, as a real button's BN_CLICKED does. SendMessage
    // handles the command before returning, so its effects are visible as soon as Press returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The action blocks on this thread inside the box's modal loop, so a second thread must close the
// box. That thread polls every 10 ms and closes at most one box. PostMessage queues OK without
// waiting on the blocked thread. If no box appears, finished ends the polling and seen.found stays
// false; join orders the watcher's writes to `seen` before the return.
SeenMessageBox CloseMessageBoxOf(HWND except, const std::function<void()>& action)
{
    SeenMessageBox seen;
    std::atomic<bool> finished{false};
    std::thread watcher([&] {
        while (!finished) {
            if (HWND box = FindMessageBox(except)) {
                ReadMessageBox(box, seen);
                ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(box, IDOK)));
                return;
            }
            ::Sleep(10);
        }
    });
    action();
    finished = true;
    watcher.join();
    return seen;
}

std::vector<Row> Rows(const CListCtrl& list)
{
    std::vector<Row> rows;
    // Columns 0, 1 and 2 are read as title, class and Pos.
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back({list.GetItemText(row, 0).Str(), list.GetItemText(row, 1).Str(), list.GetItemText(row, 2).Str()});
    return rows;
}

int FindRow(const CListCtrl& list, const std::wstring& title)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0).Str() == title) return row;
    return -1;
}

std::vector<int> SelectedRows(const CListCtrl& list)
{
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void Select(CListCtrl& list, std::initializer_list<int> rows)
{
    // Row -1 applies to every row, so all selections are cleared before the given rows are set.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

void AllowMultipleSelection(CListCtrl& list)
{
    ::SetWindowLongW(list, GWL_STYLE, ::GetWindowLongW(list, GWL_STYLE) & ~LVS_SINGLESEL);
}

std::wstring ProfilePath()
{
    return harness::WindowsDirFile(g_app.m_strProfileName.Str());
}

void RemoveProfile()
{
    ::DeleteFileW(ProfilePath().c_str());
    // Drops the system's cached copy of the file, so reads see it gone.
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, g_app.m_strProfileName);
}

bool ProfileExists()
{
    return ::GetFileAttributesW(ProfilePath().c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProfileText()
{
    // The share flags let the file be read while it is open elsewhere. A missing file gives an
    // empty string, the same as an empty file.
    HANDLE file = ::CreateFileW(ProfilePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(::GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
    ::CloseHandle(file);
    // Trimmed to the bytes actually read, in case the read came up short.
    text.resize(got);
    return text;
}

void WriteProfileText(const std::string& text)
{
    // Removal also drops the system's cached copy, so the program reads the new text. On a failed
    // open, ASSERT_NE returns from this function and records the failure.
    RemoveProfile();
    HANDLE file = ::CreateFileW(ProfilePath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

}  // namespace commands
