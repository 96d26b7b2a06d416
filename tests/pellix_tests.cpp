// Pellix.dll with real input: the chord is pressed with xdotool on the
// virtual display, the library's hook runs on a thread of its own, and the
// windows it hides belong to a second real process (QuellanTestHelper).
//
// The pointer stays over a window of this process while clicking: Wine turns
// X button events into input only for its own windows, and reads them on the
// thread of the window under the pointer while that thread pumps.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <string>
#include <thread>

#include "pellix/ChordJournal.h"
#include "pellix/Pellix.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/IniText.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowClass.h"
#include "tests/support/Xdotool.h"

namespace {

// The helper puts its windows at (100, 100) to (500, 400); ours stay clear of them.
constexpr RECT kTargetPlace{700, 100, 1000, 300};
constexpr RECT kOwnShellPlace{700, 400, 1000, 600};
constexpr RECT kPadPlace{700, 650, 1000, 750};
constexpr POINT kChordPoint{800, 200};
// The settings file of this program, where the library records what a chord hides.
constexpr wchar_t kSettingsFile[] = L"pellix_tests.INI";
constexpr char kChordSection[] = "ChordHidden";

POINT CentreOf(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::uint64_t StartOf(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

pellix::HiddenWindow Identity(HWND window, DWORD processId, HANDLE process, const wchar_t* className)
{
    return {reinterpret_cast<pellix::WindowId>(window), processId, StartOf(process), className};
}

std::string RecordText(const pellix::HiddenWindow& window)
{
    return harness::ToUtf8(pellix::FormatWindowRecord(window));
}

std::string RunLine(DWORD processId, HANDLE process)
{
    char start[17] = {};
    std::snprintf(start, sizeof start, "%016llX", static_cast<unsigned long long>(StartOf(process)));
    return "Run=" + std::to_string(processId) + "," + start;
}

// The library's worker has done everything handed to it before: it takes
// what is sent to its window in turn, and the hook hands it chords so.
void WaitForChordWork()
{
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, L"PellixChordWindow", nullptr));) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId())
            SendMessageW(window, WM_NULL, 0, 0);
    }
}

// Presses these xdotool mouse commands at `at`, then waits until the
// library has acted on them. Input reaches a window's thread in order: with
// the pointer at its last place, the hook has seen every click before. The
// hook's thread takes the hook's calls between its messages, so once it has
// seen a later move, made by another xdotool run after that, it has handed
// on the chord, and the worker has done it once it answers.
void Press(POINT at, const std::string& buttons, int settle)
{
    const auto movedTo = [](int x, int y) {
        return harness::WaitFor([&] {
            POINT now{};
            GetCursorPos(&now);
            return now.x == x && now.y == y;
        });
    };
    std::ostringstream args;
    args << "mousemove " << at.x << ' ' << at.y << ' ' << buttons << " mousemove " << at.x + settle << ' ' << at.y;
    const harness::XdotoolResult clicked = harness::Xdotool(args.str().c_str());
    ASSERT_EQ(0, clicked.exitCode) << clicked.output;
    ASSERT_TRUE(movedTo(at.x + settle, at.y));
    ASSERT_EQ(0, harness::Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)));
    ASSERT_TRUE(movedTo(at.x, at.y));
    harness::PumpMessages(0);
    WaitForChordWork();
}

constexpr char kChordButtons[] = "mousedown 1 mousedown 3 mouseup 3 mouseup 1";

// A visible top-level window of this process, never activated.
class OwnWindow {
public:
    OwnWindow(const std::wstring& className, RECT place)
    {
        harness::EnsurePlainWindowClass(className.c_str());
        m_window = CreateWindowExW(0, className.c_str(), L"pellix test", WS_POPUP | WS_BORDER, place.left, place.top,
                                   place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
    }
    ~OwnWindow() { DestroyWindow(m_window); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Handle() const { return m_window; }
    bool Visible() const { return IsWindowVisible(m_window) != FALSE; }

private:
    HWND m_window = nullptr;
};

class ChordTest : public testing::Test {
protected:
    std::vector<std::string> ChordRecordLines() const
    {
        return harness::IniSectionLines(m_settings.Contents(), kChordSection);
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_target.Handle());
        ASSERT_EQ(1, m_hook.starthook());
    }

    void TearDown() override
    {
        m_hook.UseForExit();
        m_hook.stophook();
    }

    void Switch(int check, unsigned on)
    {
        if (check == 1)
            m_hook.SetCheck1(on);
        else if (check == 2)
            m_hook.SetCheck2(on);
        else
            m_hook.SetCheck3(on);
    }

    // Left and right pressed together over our window and released. Returns
    // once the library has acted on everything the hook saw.
    void Chord() { Buttons(kChordButtons); }

    void Buttons(const std::string& buttons) { Press(kChordPoint, buttons, 1 + (m_presses++ % 2)); }

    // A chord with Close Windows and HideTask on, over a fresh application
    // window and taskbar of the helper; both are hidden on return.
    void HideAnApplicationAndTheTaskbar(HWND& application, HWND& tray)
    {
        m_hook.SetCheck2(1);
        m_hook.SetCheck3(1);
        application = m_helper.Create("PellixTestApp", "application");
        tray = m_helper.Create("Shell_TrayWnd", "tray");
        Chord();
        ASSERT_TRUE(EventuallyVisible(application, false));
        ASSERT_TRUE(EventuallyVisible(tray, false));
    }

    // The library shows and hides asynchronously; the helper takes those
    // requests before the next command it reads, so a single look after
    // Chord() is enough to see that something was left alone.
    bool EventuallyVisible(HWND window, bool visible)
    {
        return harness::WaitFor([&] { return m_helper.Visible(window) == visible; });
    }

    harness::TempIniScope m_settings{kSettingsFile};
    OwnWindow m_target{L"PellixTestTarget", kTargetPlace};
    harness::HelperProcess m_helper;
    CPellix m_hook;
    int m_presses = 0;
};

TEST_F(ChordTest, ChordHidesOtherProgramsWindowsAndNextChordShowsThem)
{
    m_hook.SetCheck3(1);
    const auto [first, last] = m_helper.CreateMany(3, "PellixTestApp", "application ");
    HWND tray = m_helper.Create("Shell_TrayWnd", "tray");
    HWND desktop = m_helper.Create("Progman", "desktop");

    Chord();
    EXPECT_TRUE(EventuallyVisible(first, false));
    EXPECT_TRUE(EventuallyVisible(last, false));
    EXPECT_TRUE(m_helper.Visible(tray)) << "Close Windows leaves the taskbar alone";
    EXPECT_TRUE(m_helper.Visible(desktop)) << "Close Windows leaves the desktop alone";
    EXPECT_TRUE(m_target.Visible()) << "a window of the calling process";

    Chord();
    EXPECT_TRUE(EventuallyVisible(first, true));
    EXPECT_TRUE(EventuallyVisible(last, true));
}

TEST_F(ChordTest, WindowsOfTheCallingProcessAreNeverHidden)
{
    OwnWindow ownTray(L"Shell_TrayWnd", kOwnShellPlace);
    OwnWindow ownDesktop(L"Progman", kOwnShellPlace);
    HWND other = m_helper.Create("PellixTestApp", "application");
    for (int check = 1; check <= 3; ++check)
        Switch(check, 1);

    Chord();
    EXPECT_TRUE(EventuallyVisible(other, false));
    EXPECT_TRUE(m_target.Visible());
    EXPECT_TRUE(ownTray.Visible());
    EXPECT_TRUE(ownDesktop.Visible());
}

struct ShellCase {
    int check;
    const char* className;
    bool hidden;
};

class ShellWindowChord : public ChordTest, public testing::WithParamInterface<ShellCase> {};

TEST_P(ShellWindowChord, HidesOnlyWhatItsSwitchNames)
{
    const ShellCase& c = GetParam();
    Switch(c.check, 1);
    HWND shell = m_helper.Create(c.className, "shell window");
    HWND application = m_helper.Create("PellixTestApp", "application");

    Chord();
    if (c.hidden)
        EXPECT_TRUE(EventuallyVisible(shell, false));
    else
        EXPECT_TRUE(m_helper.Visible(shell));
    EXPECT_TRUE(m_helper.Visible(application)) << "Close Windows is off";

    Chord();
    EXPECT_TRUE(EventuallyVisible(shell, true));
}

INSTANTIATE_TEST_SUITE_P(Switches, ShellWindowChord,
                         testing::Values(ShellCase{1, "Progman", true}, ShellCase{2, "Shell_TrayWnd", true},
                                         ShellCase{2, "Shell_SecondaryTrayWnd", true},
                                         ShellCase{2, "Progman", false},
                                         // A WorkerW counts as desktop only while it hosts the icon view.
                                         ShellCase{1, "WorkerW", false}, ShellCase{1, "Shell_TrayWnd", false}));

TEST_F(ChordTest, UseForExitShowsEverythingAgainAndMayBeRepeated)
{
    HWND application = nullptr;
    HWND tray = nullptr;
    ASSERT_NO_FATAL_FAILURE(HideAnApplicationAndTheTaskbar(application, tray));

    m_hook.UseForExit();
    EXPECT_TRUE(ChordRecordLines().empty()) << m_settings.Contents();
    EXPECT_TRUE(EventuallyVisible(application, true));
    EXPECT_TRUE(EventuallyVisible(tray, true));
    m_hook.UseForExit();
    EXPECT_TRUE(m_helper.Visible(application));

    // Nothing is left to show, so the next chord hides again.
    Chord();
    EXPECT_TRUE(EventuallyVisible(application, false));
}

TEST_F(ChordTest, WindowHiddenMeanwhileIsNotShownBack)
{
    m_hook.SetCheck3(1);
    HWND hiddenBefore = m_helper.Create("PellixTestApp", "hidden before", false);
    HWND shown = m_helper.Create("PellixTestApp", "shown");
    Chord();
    ASSERT_TRUE(EventuallyVisible(shown, false));
    Chord();
    ASSERT_TRUE(EventuallyVisible(shown, true));
    EXPECT_FALSE(m_helper.Visible(hiddenBefore)) << "only what the chord hid comes back";
}

TEST_F(ChordTest, ChordWithNothingSwitchedOnHidesNothingAndTheNextOneHides)
{
    HWND application = m_helper.Create("PellixTestApp", "application");
    Chord();
    EXPECT_TRUE(m_helper.Visible(application));

    m_hook.SetCheck3(1);
    Chord();
    EXPECT_TRUE(EventuallyVisible(application, false));
    m_hook.SetCheck3(0);
    Chord();
    EXPECT_TRUE(EventuallyVisible(application, true)) << "the switches do not change what comes back";
}

TEST_F(ChordTest, StophookEndsTheWatchAndStarthookResumesIt)
{
    m_hook.SetCheck3(1);
    HWND application = m_helper.Create("PellixTestApp", "application");
    EXPECT_EQ(1, m_hook.stophook());
    EXPECT_EQ(0, m_hook.stophook());
    Chord();
    EXPECT_TRUE(m_helper.Visible(application));

    EXPECT_EQ(1, m_hook.starthook());
    EXPECT_EQ(1, m_hook.starthook()) << "already watching";
    Chord();
    EXPECT_TRUE(EventuallyVisible(application, false));
}

TEST_F(ChordTest, WhatTheChordHidesIsInTheSettingsFileUntilTheChordShowsIt)
{
    HWND application = nullptr;
    HWND tray = nullptr;
    ASSERT_NO_FATAL_FAILURE(HideAnApplicationAndTheTaskbar(application, tray));

    // Written before the hide: once a window is seen hidden, its record is there.
    const std::vector<std::string> lines = ChordRecordLines();
    ASSERT_EQ(3u, lines.size()) << m_settings.Contents();
    EXPECT_EQ(RunLine(GetCurrentProcessId(), GetCurrentProcess()), lines[0]);
    for (const auto& [window, className] : {std::pair{application, L"PellixTestApp"}, std::pair{tray, L"Shell_TrayWnd"}}) {
        const std::string record = RecordText(Identity(window, m_helper.Pid(), m_helper.Process(), className));
        EXPECT_TRUE(lines[1].ends_with("=" + record) || lines[2].ends_with("=" + record)) << record;
    }

    Chord();
    EXPECT_TRUE(EventuallyVisible(application, true));
    EXPECT_TRUE(harness::WaitFor([&] { return ChordRecordLines().empty(); })) << m_settings.Contents();
}

// A release the hook never sees: the left button goes down while the hook
// watches and comes up while it is stopped. A single right click after that
// is no chord; the library asks for the real state of the other button.
TEST_F(ChordTest, APressWhoseReleaseWentUnseenMakesNoChordWithALaterClick)
{
    m_hook.SetCheck3(1);
    HWND application = m_helper.Create("PellixTestApp", "application");
    Buttons("mousedown 1");
    ASSERT_EQ(1, m_hook.stophook());
    Buttons("mouseup 1");
    ASSERT_EQ(1, m_hook.starthook());

    Buttons("click 3");
    EXPECT_TRUE(m_helper.Visible(application)) << "a single right click hid the windows";
    Chord();
    EXPECT_TRUE(EventuallyVisible(application, false)) << "the next real chord hid nothing";
}

// The thread that called starthook neither pumps nor answers for seconds; a
// chord pressed over a window of another thread is carried out meanwhile.
TEST_F(ChordTest, ChordIsCarriedOutWhileTheCallingThreadIsBusy)
{
    constexpr DWORD kBusyMs = 5000;
    m_hook.SetCheck3(1);
    HWND application = m_helper.Create("PellixTestApp", "application");
    std::atomic<bool> callerBusy{true};
    bool hiddenWhileBusy = false;
    std::thread other([&] {
        OwnWindow pad(L"PellixTestPad", kPadPlace);
        Press(CentreOf(kPadPlace), kChordButtons, 1);
        hiddenWhileBusy = harness::WaitFor([&] { return !m_helper.Visible(application); }, kBusyMs) && callerBusy;
    });
    Sleep(kBusyMs);
    callerBusy = false;
    other.join();
    EXPECT_TRUE(hiddenWhileBusy);
    EXPECT_TRUE(EventuallyVisible(application, false));
}

// A run of this program that watches the mouse with every switch on, for
// ChordAcrossRuns; run only as that test's second process, which it kills.
constexpr wchar_t kHostPadClass[] = L"PellixChordHostPad";

TEST(ChordHost, DISABLED_HidesByChordUntilKilled)
{
    CPellix hook;
    ASSERT_EQ(1, hook.starthook());
    hook.SetCheck1(1);
    hook.SetCheck2(1);
    hook.SetCheck3(1);
    // Its pad appears once the hook watches; the clicks land on it.
    OwnWindow pad(kHostPadClass, kPadPlace);
    harness::PumpMessages(60000);
}

// This test program started again as the run above.
class HostRun {
public:
    HostRun()
    {
        std::wstring exe(MAX_PATH, L'\0');
        exe.resize(GetModuleFileNameW(nullptr, exe.data(), MAX_PATH));
        std::wstring line = L"\"" + exe +
                            L"\" --gtest_filter=ChordHost.DISABLED_HidesByChordUntilKilled --gtest_also_run_disabled_tests";
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        m_nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = m_nul;
        PROCESS_INFORMATION info{};
        if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info)) {
            CloseHandle(info.hThread);
            m_process = info.hProcess;
            m_pid = info.dwProcessId;
        }
    }
    ~HostRun()
    {
        Kill();
        if (m_process)
            CloseHandle(m_process);
        if (m_nul != INVALID_HANDLE_VALUE)
            CloseHandle(m_nul);
    }
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    HANDLE Process() const { return m_process; }
    DWORD Pid() const { return m_pid; }

    bool Watching() const
    {
        return m_process && harness::WaitFor([&] {
            HWND pad = FindWindowW(kHostPadClass, nullptr);
            DWORD owner = 0;
            GetWindowThreadProcessId(pad, &owner);
            return pad && owner == m_pid && IsWindowVisible(pad);
        }, 20000);
    }

    void Kill()
    {
        if (m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process, 9);
            WaitForSingleObject(m_process, 10000);
        }
    }

private:
    HANDLE m_nul = INVALID_HANDLE_VALUE;
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
};

class ChordAcrossRuns : public testing::Test {
protected:
    std::vector<std::string> ChordRecordLines() const
    {
        return harness::IniSectionLines(m_settings.Contents(), kChordSection);
    }

    std::string RecordOf(HWND window, const wchar_t* className)
    {
        return RecordText(Identity(window, m_helper.Pid(), m_helper.Process(), className));
    }

    harness::TempIniScope m_settings{kSettingsFile};
    harness::HelperProcess m_helper;
};

TEST_F(ChordAcrossRuns, AStartShowsAgainWhatTheChordOfAKilledRunHid)
{
    HWND application = m_helper.Create("PellixTestApp", "application");
    HWND tray = m_helper.Create("Shell_TrayWnd", "tray");
    HWND desktop = m_helper.Create("Progman", "desktop");
    HWND hiddenBefore = m_helper.Create("PellixTestApp", "hidden before", false);
    HostRun host;
    ASSERT_TRUE(host.Watching());
    Press(CentreOf(kPadPlace), kChordButtons, 1);
    for (HWND window : {application, tray, desktop})
        ASSERT_TRUE(harness::WaitFor([&] { return !m_helper.Visible(window); })) << "the other run's chord hid nothing";

    const std::vector<std::string> lines = ChordRecordLines();
    ASSERT_EQ(4u, lines.size()) << m_settings.Contents();
    EXPECT_EQ(RunLine(host.Pid(), host.Process()), lines[0]);
    host.Kill();
    EXPECT_FALSE(m_helper.Visible(application)) << "nothing is shown until a start";

    CPellix hook;
    ASSERT_EQ(1, hook.starthook());
    for (HWND window : {application, tray, desktop})
        EXPECT_TRUE(harness::WaitFor([&] { return m_helper.Visible(window); })) << "left hidden by the killed run";
    EXPECT_FALSE(m_helper.Visible(hiddenBefore)) << "only what the chord hid comes back";
    EXPECT_TRUE(ChordRecordLines().empty()) << m_settings.Contents();
    hook.stophook();
}

// Records left in the file, and whether a start shows their window again.
struct LeftoverCase {
    const char* name;
    enum Run { HelperRun, HelperIdOtherStart, NoSuchProcess, ThisRun } run;
    bool sameClass;
    bool shown;
};

void PrintTo(const LeftoverCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChordLeftovers : public ChordAcrossRuns, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(ChordLeftovers, StartShowsOnlyWhatARunThatHasGoneLeftHidden)
{
    const LeftoverCase& c = GetParam();
    HWND window = m_helper.Create("PellixTestApp", "left hidden", false);
    std::uint32_t runId = m_helper.Pid();
    std::uint64_t runStart = StartOf(m_helper.Process());
    if (c.run == LeftoverCase::HelperIdOtherStart)
        ++runStart;
    else if (c.run == LeftoverCase::NoSuchProcess)
        runId = 0xFFFFFFF0u;
    else if (c.run == LeftoverCase::ThisRun)
        runId = GetCurrentProcessId(), runStart = StartOf(GetCurrentProcess());
    pellix::HiddenWindow record = Identity(window, m_helper.Pid(), m_helper.Process(), L"PellixTestApp");
    if (!c.sameClass)
        record.className = L"SomeOtherClass";
    const std::wstring block = pellix::FormatChordSection({{runId, runStart}, {record}});
    ASSERT_TRUE(WritePrivateProfileSectionW(L"ChordHidden", block.c_str(), kSettingsFile));

    CPellix hook;
    ASSERT_EQ(1, hook.starthook());
    if (c.shown)
        EXPECT_TRUE(harness::WaitFor([&] { return m_helper.Visible(window); })) << c.name;
    else
        EXPECT_FALSE(m_helper.Visible(window)) << c.name;
    const bool runGone = c.run == LeftoverCase::HelperIdOtherStart || c.run == LeftoverCase::NoSuchProcess;
    EXPECT_EQ(runGone, ChordRecordLines().empty()) << c.name << "\n" << m_settings.Contents();
    hook.stophook();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ChordLeftovers,
    testing::Values(LeftoverCase{"run still lives", LeftoverCase::HelperRun, true, false},
                    LeftoverCase{"this run", LeftoverCase::ThisRun, true, false},
                    LeftoverCase{"process id now of another process", LeftoverCase::HelperIdOtherStart, true, true},
                    LeftoverCase{"no such process", LeftoverCase::NoSuchProcess, true, true},
                    LeftoverCase{"handle now of another window", LeftoverCase::NoSuchProcess, false, false}));

TEST(PellixObject, IsOnePointerInSize)
{
    EXPECT_EQ(sizeof(void*), sizeof(CPellix));
}

}  // namespace
