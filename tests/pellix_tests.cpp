// Pellix.dll with real input: the chord is pressed with xdotool on the
// virtual display, the library's hook runs on this thread, and the windows it
// hides belong to a second real process (QuellanTestHelper).
//
// The pointer stays over a window of this process while clicking: Wine turns
// X button events into input only for its own windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "pellix/Pellix.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"
#include "tests/support/WindowClass.h"
#include "tests/support/Xdotool.h"

namespace {

// The helper puts its windows at (100, 100) to (500, 400); ours stay clear of them.
constexpr RECT kTargetPlace{700, 100, 1000, 300};
constexpr RECT kOwnShellPlace{700, 400, 1000, 600};
constexpr POINT kChordPoint{800, 200};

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
    void Chord()
    {
        const int settleX = kChordPoint.x + 1 + (m_chords++ % 2);
        std::ostringstream args;
        args << "mousemove " << kChordPoint.x << ' ' << kChordPoint.y
             << " mousedown 1 mousedown 3 mouseup 3 mouseup 1 mousemove " << settleX << ' ' << kChordPoint.y;
        const harness::XdotoolResult clicked = harness::Xdotool(args.str().c_str());
        ASSERT_EQ(0, clicked.exitCode) << clicked.output;
        // Input reaches this thread in order: with the pointer at its last
        // place, the hook has seen every click before and posted the chord.
        ASSERT_TRUE(harness::WaitFor([&] {
            POINT at{};
            GetCursorPos(&at);
            return at.x == settleX && at.y == kChordPoint.y;
        }));
        harness::PumpMessages(0);
    }

    // The library shows and hides asynchronously; the helper takes those
    // requests before the next command it reads, so a single look after
    // Chord() is enough to see that something was left alone.
    bool EventuallyVisible(HWND window, bool visible)
    {
        return harness::WaitFor([&] { return m_helper.Visible(window) == visible; });
    }

    OwnWindow m_target{L"PellixTestTarget", kTargetPlace};
    harness::HelperProcess m_helper;
    CPellix m_hook;
    int m_chords = 0;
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
    m_hook.SetCheck2(1);
    m_hook.SetCheck3(1);
    HWND application = m_helper.Create("PellixTestApp", "application");
    HWND tray = m_helper.Create("Shell_TrayWnd", "tray");
    Chord();
    ASSERT_TRUE(EventuallyVisible(application, false));
    ASSERT_TRUE(EventuallyVisible(tray, false));

    m_hook.UseForExit();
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

TEST(PellixObject, IsOnePointerInSize)
{
    EXPECT_EQ(sizeof(void*), sizeof(CPellix));
}

}  // namespace
