// The built program end to end: what it hid, through its list or by a mouse
// chord, survives its being killed (and a chord that cannot be recorded
// hides nothing), a second start shows the running program instead of
// starting another, and a hot key held by another program is told by name.
// Driven with real clicks; checked from outside.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/e2e_settings.h"
#include "tests/reliability_support.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Xdotool.h"

namespace {

using e2e::CentreOf;
using e2e::Click;
using e2e::kActMs;
using e2e::kDialogTitle;
using e2e::QuellanProgram;
using e2e::RemoteListView;

class Survival : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        reliability::Unwritable::Release({m_settings.Path(), m_appData.Path()});
    }

    // As a crash or the task manager ends it: no message, no clean-up.
    void KillProgram()
    {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, Program().Pid());
        ASSERT_TRUE(process) << "cannot open Quellan.exe";
        EXPECT_TRUE(TerminateProcess(process, 3));
        EXPECT_EQ(WaitForSingleObject(process, 5000), WAIT_OBJECT_0);
        CloseHandle(process);
    }

    void HideThroughTheList(const std::wstring& title)
    {
        ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
        ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
        ASSERT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(title) >= 0; }, kActMs));
    }

    static void PressOn(const QuellanProgram& program, int controlId)
    {
        ASSERT_TRUE(Click(CentreOf(program.ControlOnScreen(controlId))));
    }

    std::vector<HiddenWindowRecord> Recorded() const { return reliability::HiddenRecordsIn(m_settings.Contents()); }

    void SwitchCloseWindowsOn()
    {
        ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE_WINDOWS));
        HWND box = Program().Control(IDC_CLOSE_WINDOWS);
        ASSERT_TRUE(harness::WaitFor([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, kActMs));
    }

    // A chord over the pad, and a later move of the pointer made after it:
    // once the program's hook has seen that move, it has handed the chord to
    // the library's worker, which takes what is sent to its window in turn;
    // so the worker has done the chord once it answers a message sent after.
    void ChordAndSettle(const e2e::ChordPad& pad)
    {
        const POINT at = pad.Centre();
        ASSERT_TRUE(e2e::Chord(at));
        ASSERT_EQ(0, harness::Xdo("mousemove " + std::to_string(at.x + 3) + " " + std::to_string(at.y)));
        ASSERT_TRUE(harness::WaitFor([&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == at.x + 3 && now.y == at.y;
        }));
        for (HWND worker = nullptr; (worker = FindWindowExW(HWND_MESSAGE, worker, L"PellixChordWindow", nullptr));) {
            DWORD process = 0;
            GetWindowThreadProcessId(worker, &process);
            if (process == Program().Pid())
                SendMessageTimeoutW(worker, WM_NULL, 0, 0, SMTO_NORMAL, kActMs, nullptr);
        }
    }

    bool ChordRecorded() const { return reliability::HasKey(m_settings.Contents(), "ChordHidden", "Run"); }

    harness::TempIniScope m_appData{reliability::AppDataFile(L"Quellan.INI")};
};

TEST_F(Survival, AWindowHiddenBeforeTheProgramWasKilledIsRevealedByTheNextRun)
{
    const std::wstring title = L"E2E outlives a crash";
    HWND window = AddWindow("E2E outlives a crash");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideThroughTheList(title));
    ASSERT_FALSE(Shown(window));
    ASSERT_NO_FATAL_FAILURE(KillProgram());
    EXPECT_FALSE(Shown(window)) << "nothing brought it back";
    EXPECT_EQ(Recorded().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(HiddenList().Count(), 1);
    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "not back on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_TRUE(Recorded().empty()) << "revealed, so forgotten";
}

// A window's owned window is recorded with it: after a kill, the next run
// lists only the owner and brings both back, the owned one above it.
TEST_F(Survival, AWindowsOwnedWindowHiddenWithItOutlivesAKillAndComesBackWithIt)
{
    const std::wstring title = L"E2E owner outlives a crash";
    HWND owner = AddWindow("E2E owner outlives a crash");
    HWND find = AddOwnedWindow(owner, "E2E owned find box");
    const std::vector<HWND> before = reliability::ZOrderOf({owner, find});
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideThroughTheList(title));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(find); }, kActMs)) << "the owned window stayed";
    ASSERT_NO_FATAL_FAILURE(KillProgram());
    EXPECT_FALSE(Shown(find)) << "nothing brought it back";
    EXPECT_EQ(reliability::OwnedRecordsIn(m_settings.Contents()).size(), 1u) << m_settings.Contents();

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(HiddenList().Count(), 1);
    EXPECT_EQ(HiddenList().FindRow(L"E2E owned find box"), -1);
    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(owner) && Shown(find); }, kActMs)) << "not both back";
    EXPECT_TRUE(harness::WaitFor([&] { return reliability::ZOrderOf({owner, find}) == before; }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return reliability::OwnedRecordsIn(m_settings.Contents()).empty(); }, kActMs));
    EXPECT_TRUE(Recorded().empty());
}

// The chord's windows outlive a kill too: the next run's start shows them
// again, as the killed run's exit would have done.
TEST_F(Survival, WindowsAChordHidBeforeTheProgramWasKilledAreShownByTheNextRun)
{
    HWND window = AddWindow("E2E chord outlives a crash");
    e2e::ChordPad pad;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SwitchCloseWindowsOn());
    ASSERT_NO_FATAL_FAILURE(ChordAndSettle(pad));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "the chord hid nothing";
    EXPECT_TRUE(ChordRecorded()) << m_settings.Contents();
    ASSERT_NO_FATAL_FAILURE(KillProgram());
    EXPECT_FALSE(Shown(window)) << "nothing brought it back";

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "the next run left it hidden";
    EXPECT_TRUE(harness::WaitFor([&] { return !ChordRecorded(); }, kActMs)) << m_settings.Contents();
}

TEST_F(Survival, AChordThatCannotBeRecordedHidesNothing)
{
    HWND window = AddWindow("E2E chord not recorded");
    e2e::ChordPad pad;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SwitchCloseWindowsOn());
    {
        reliability::Unwritable locked({harness::WinePrefixWindowsDir(), reliability::AppDataDir()});
        if (!locked.Active())
            GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();
        ASSERT_NO_FATAL_FAILURE(ChordAndSettle(pad));
        EXPECT_TRUE(Shown(window)) << "hidden with no record to bring it back";
    }
    // The chord that hid nothing leaves nothing to show: the next one hides.
    ASSERT_NO_FATAL_FAILURE(ChordAndSettle(pad));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs));
    EXPECT_TRUE(ChordRecorded()) << m_settings.Contents();
}

// One Quellan at a time: a second start shows the running program's dialog,
// also one the program hid from itself through "Hide", brings it to the
// front and ends; there is never a second hook or a second journal writer.
TEST_F(Survival, ASecondStartShowsTheRunningProgramsDialogAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));  // the dialog is listed from the second refresh on
    ASSERT_TRUE(harness::WaitFor([&] { return VisibleList().FindRow(kDialogTitle) >= 0; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), kDialogTitle));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    HWND earlier = Program().Dialog();
    ASSERT_TRUE(harness::WaitFor([&] { return !IsWindowVisible(earlier); }, kActMs));

    QuellanProgram next;
    EXPECT_EQ(next.Dialog(), nullptr) << "a second dialog opened";
    EXPECT_EQ(next.WaitForExit(kActMs), std::optional<DWORD>{0});
    EXPECT_TRUE(harness::WaitFor([&] { return IsWindowVisible(earlier) != FALSE; }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return GetForegroundWindow() == earlier; }, kActMs));
    EXPECT_TRUE(Program().Running());
}

// The program's dialogs on the desktop, of any process.
std::vector<HWND> QuellanDialogs()
{
    std::vector<HWND> dialogs;
    EnumWindows([](HWND window, LPARAM list) -> BOOL {
        wchar_t className[16] = {}, title[64] = {};
        GetClassNameW(window, className, 16);
        GetWindowTextW(window, title, 64);
        if (IsWindowVisible(window) && std::wstring(className) == L"#32770" && std::wstring(title) == kDialogTitle)
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&dialogs));
    return dialogs;
}

TEST_F(Survival, TwoStartsAtTheSameMomentLeaveExactlyOneRunning)
{
    const std::wstring exe = harness::BesideTestExe(L"Quellan.exe");
    HANDLE processes[2] = {};
    for (HANDLE& process : processes) {
        std::wstring line = L"\"" + exe + L"\"";
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        CloseHandle(pi.hThread);
        process = pi.hProcess;
    }
    // One of them ends, the other shows its dialog.
    const DWORD first = WaitForMultipleObjects(2, processes, FALSE, e2e::QuellanProgram::kStartMs);
    ASSERT_LT(first - WAIT_OBJECT_0, 2u) << "neither start ended";
    HANDLE running = processes[1 - (first - WAIT_OBJECT_0)];
    EXPECT_TRUE(harness::WaitFor([&] { return QuellanDialogs().size() == 1; }, kActMs));
    EXPECT_EQ(WaitForSingleObject(running, 1000), static_cast<DWORD>(WAIT_TIMEOUT)) << "the other start ended too";
    EXPECT_EQ(QuellanDialogs().size(), 1u);
    for (HWND dialog : QuellanDialogs()) PostMessageW(dialog, WM_CLOSE, 0, 0);
    for (HANDLE process : processes) {
        if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 99);
        CloseHandle(process);
    }
}

TEST_F(Survival, TheDialogOfAKilledRunIsNotListedAndItsRecordIsDroppedAtTheNextWrite)
{
    HWND window = AddWindow("E2E hidden after the crash");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
    ASSERT_TRUE(harness::WaitFor([&] { return VisibleList().FindRow(kDialogTitle) >= 0; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), kDialogTitle));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    ASSERT_TRUE(harness::WaitFor([&] { return Recorded().size() == 1; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(KillProgram());

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(HiddenList().Count(), 0);
    ASSERT_NO_FATAL_FAILURE(HideThroughTheList(L"E2E hidden after the crash"));
    EXPECT_FALSE(Shown(window));
    const std::vector<HiddenWindowRecord> records = Recorded();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].className, L"QuellanE2EWindow");
}

// Held by this test program, another process than Quellan.exe. The key is set
// through the field's message: typed, the held combination would go to its
// holder and never reach the field.
TEST_F(Survival, AGroupKeyHeldByAnotherProgramIsToldByNameAndStaysSaved)
{
    constexpr int kHeldId = 0x5353;
    AddWindow("E2E member");
    ASSERT_TRUE(RegisterHotKey(nullptr, kHeldId, MOD_CONTROL | MOD_SHIFT, 'A')) << "Ctrl+Shift+A is taken already";
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"E2E member"));
    SendMessageW(Program().Control(IDC_HOTKEY_GROUP), HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
    ASSERT_NO_FATAL_FAILURE(Press(IDC_SAVE_GROUP_HOTKEY));

    HWND tip = nullptr;
    EXPECT_TRUE(harness::WaitFor([&] { return (tip = Program().FindOwnWindow(L"#32770", L"Tip")) != nullptr; }, kActMs));
    UnregisterHotKey(nullptr, kHeldId);
    ASSERT_TRUE(tip) << "no \"Tip\" box";
    wchar_t text[512] = {};
    GetWindowTextW(GetDlgItem(tip, 0xFFFF), text, 512);
    EXPECT_STREQ(text, L"The hot key Ctrl+Shift+A could not be registered: it is already in use. It stays saved; "
                       L"press Save again once it is free.");
    RECT ok{};
    GetWindowRect(GetDlgItem(tip, IDOK), &ok);
    ASSERT_TRUE(Click(CentreOf(ok)));
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(tip); }, kActMs));
    const std::string settings = m_settings.Contents();
    EXPECT_EQ(e2e::IniInt(settings, "HotKeyWindow", "sk"), 3);
    EXPECT_EQ(e2e::IniInt(settings, "HotKeyWindow", "vk"), 65);
}

}  // namespace
