/*
 * Shared helpers for the reliability tests, which drive the real dialog in this process. Each Run
 * builds a fresh ProgramUnderTest, so every call is a new start of the program. SetUp and TearDown
 * remove the settings file so no test sees another's records. HideByTitle and RevealByTitle select
 * a row by its title and press the button, and Recorded reads the records back from the file as it
 * stands. WatchTip runs an action on this thread while a second thread finds each "Tip" box,
 * describes the first one and closes every one.
 */
#include "tests/reliability_fixture.h"
#include "tests/program_under_test.h"

#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

#include <atomic>
#include <set>
#include <thread>

namespace reliability {
namespace {

// Polls every 10 ms until `finished` is set. `closed` keeps a box from being counted twice while
// its posted OK is still waiting to be handled.
void Watch(HWND dialog, const std::atomic<bool>& finished, Tip& tip, std::atomic<int>* boxesSeen)
{
    std::set<HWND> closed;
    while (!finished) {
        HWND box = FindTip();
        if (box && closed.insert(box).second) {
            ++tip.count;
            if (boxesSeen) ++*boxesSeen;
            if (!tip.shown) {
                tip.shown = true;
                tip.owner = GetWindow(box, GW_OWNER);
                // With no dialog given, the box's own owner stands in, so `dialogVisible` still
                // tells whether the window behind the box was on screen.
                tip.dialogVisible = IsWindowVisible(dialog ? dialog : tip.owner) != FALSE;
                wchar_t text[1024] = {};
                GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 1024);
                tip.text = text;
            }
            // The OK is posted, not sent, so this thread never waits on the thread that owns the
            // box.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        }
        Sleep(10);
    }
}

}  // namespace

// Enumeration stops at the first visible top-level window of this process whose caption is exactly
// "Tip". The caption is read into 16 characters, so only short captions can match.
HWND FindTip()
{
    HWND found = nullptr;
    EnumWindows([](HWND window, LPARAM result) -> BOOL {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != GetCurrentProcessId() || !IsWindowVisible(window))
            return TRUE;
        wchar_t caption[16] = {};
        GetWindowTextW(window, caption, 16);
        if (std::wstring(caption) != L"Tip")
            return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

// `tip`, `finished` and the event live on this stack. The watcher is joined before returning, so
// its references never outlive them.
Tip WatchTip(HWND dialog, const std::function<void()>& action, std::atomic<int>* boxesSeen)
{
    Tip tip;
    std::atomic<bool> finished{false};
    // Manual-reset, so a wait that starts after the watcher has signalled still ends.
    HANDLE ended = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread watcher([&] {
        Watch(dialog, finished, tip, boxesSeen);
        SetEvent(ended);
    });
    action();
    finished = true;
    // The watcher may be asking a window of this thread for its text.
    harness::WaitForHandle(ended, INFINITE);
    watcher.join();
    CloseHandle(ended);
    return tip;
}

// The folders are released before the file is removed, so the removal is not refused by a lock
// left over from an earlier run.
void DialogRun::SetUp()
{
    // A run that died with a folder made unwritable must not spoil this one.
    Unwritable::Release({WindowsDir(), WindowsDirProfile(), AppDataDir(), appData.Path()});
    commands::RemoveProfile();
}

void DialogRun::TearDown()
{
    commands::RemoveProfile();
}

// The program object is local, so its dialog and catalogue end with this call. The next Run starts
// from the settings file alone.
INT_PTR DialogRun::Run(const std::function<void(CQuellanDlg&)>& body, bool bodyEndsDialog)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    return commands::RunDialog(dialog, [&] { body(dialog); }, bodyEndsDialog);
}

// An ASSERT here only returns from this helper. The caller's body goes on, but the test is already
// marked failed.
void DialogRun::HideByTitle(CQuellanDlg& dialog, const wchar_t* title)
{
    const int row = commands::FindRow(dialog.VisibleList(), title);
    ASSERT_GE(row, 0) << "no visible row " << harness::ToUtf8(title);
    commands::Select(dialog.VisibleList(), {row});
    commands::Press(dialog, IDC_HIDE);
}

void DialogRun::RevealByTitle(CQuellanDlg& dialog, const wchar_t* title)
{
    const int row = commands::FindRow(dialog.HiddenList(), title);
    ASSERT_GE(row, 0) << "no hidden row " << harness::ToUtf8(title);
    commands::Select(dialog.HiddenList(), {row});
    commands::Press(dialog, IDC_REVEAL);
}

std::vector<std::wstring> DialogRun::HiddenTitles(const CQuellanDlg& dialog)
{
    std::vector<std::wstring> titles;
    for (const commands::Row& row : commands::Rows(dialog.HiddenList()))
        titles.push_back(row.title);
    return titles;
}

// The handle is cut to 32 bits and the creation time is joined into 64 bits. For example, a high
// part of 1 and a low part of 2 give 0x100000002. Together with the pid, these make a window found
// again in a later run match only the same process's window.
HiddenWindowRecord DialogRun::RecordOf(HWND window, harness::HelperProcess& process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process.Process(), &created, &exited, &kernel, &user);
    return {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)), process.Pid(),
            (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime, kWideClass};
}

std::vector<HiddenWindowRecord> DialogRun::Recorded()
{
    return HiddenRecordsIn(commands::ProfileText());
}

std::wstring DialogRun::WindowsDir()
{
    wchar_t dir[MAX_PATH] = {};
    GetWindowsDirectoryW(dir, MAX_PATH);
    return dir;
}

// Keys are numbered from Window1 in the order given. Two records give Window1 and Window2.
std::string SectionText(const std::vector<HiddenWindowRecord>& records)
{
    std::string text = "[HiddenWindows]\r\n";
    int n = 0;
    for (const HiddenWindowRecord& record : records)
        text += "Window" + std::to_string(++n) + "=" + harness::ToUtf8(FormatHiddenWindowRecord(record)) + "\r\n";
    return text;
}

}  // namespace reliability
