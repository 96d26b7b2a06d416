// A right click on a window's minimize button hides the window while the
// option is on, and nothing else changes: real X clicks on frames the
// system draws (found by asking the windows), Quellan.exe as its own
// process, the effects read from outside (the window's visibility, what it
// received, /list /hidden, the settings file).
//
// xdotool presses and releases back to back, so the release comes before
// Quellan has judged the press: these tests go through the hook's held
// release every time.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e_fixture.h"
#include "tests/e2e_frame.h"
#include "tests/e2e_run.h"
#include "tests/e2e_settings.h"
#include "tests/support/Pump.h"

namespace e2e {
namespace {

class RightClickMinimize : public EndToEnd {
protected:
    // Right of the dialog, clear of Wine's tray window at the top-left.
    FramedWindow m_target{L"E2E right click target", {820, 140, 1220, 340}};
    FramedWindow m_bystander{L"E2E right click bystander", {820, 460, 1220, 660}};

    std::optional<int> Stored() { return IniInt(m_settings.Contents(), "RightClick", "MinimizeHides"); }

    static bool ListedHidden(HWND window)
    {
        char handle[16];
        std::snprintf(handle, sizeof handle, "%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
        return RunQuellan({"/list", "/hidden"}).output.find(handle) != std::string::npos;
    }

    // A right click on the window's minimize button, once Quellan has the
    // window among its visible ones.
    void ClickMinimize(const FramedWindow& window)
    {
        const std::optional<POINT> button = window.MinimizeButton();
        ASSERT_TRUE(button) << "no minimize button in the frame";
        ASSERT_TRUE(RightClickAt(*button));
    }

    // A right click on the bystander's caption that reaches it: every click
    // before it has been judged and delivered by then (X keeps their order,
    // the program answers them in turn).
    void ClickBystanderCaption()
    {
        const int before = m_bystander.Releases();
        const std::optional<POINT> caption = m_bystander.CaptionBeside();
        ASSERT_TRUE(caption) << "no caption beside the minimize button";
        ASSERT_TRUE(RightClickAt(*caption));
        ASSERT_TRUE(harness::WaitFor([&] { return m_bystander.Releases() > before; }, kActMs))
            << "a right click on the caption did not reach the window";
        EXPECT_TRUE(IsWindowVisible(m_bystander.Handle()));
    }

    void ExpectHiddenByTheClick()
    {
        ASSERT_NO_FATAL_FAILURE(ClickMinimize(m_target));
        ASSERT_TRUE(harness::WaitFor([&] { return !IsWindowVisible(m_target.Handle()); }, kActMs))
            << "a right click on the minimize button did not hide the window";
        EXPECT_TRUE(ListedHidden(m_target.Handle())) << "hidden but not listed by /list /hidden";
        ASSERT_NO_FATAL_FAILURE(ClickBystanderCaption());
        EXPECT_EQ(1, m_target.Presses()) << "the press goes on to the window";
        EXPECT_EQ(0, m_target.Releases()) << "the release reached the hidden window";
    }

    void ExpectPassedUntouched(const FramedWindow& window)
    {
        const int before = window.Releases();
        ASSERT_NO_FATAL_FAILURE(ClickMinimize(window));
        ASSERT_TRUE(harness::WaitFor([&] { return window.Releases() > before; }, kActMs))
            << "the right click did not reach the window";
        EXPECT_TRUE(IsWindowVisible(window.Handle()));
        EXPECT_FALSE(ListedHidden(window.Handle()));
    }
};

TEST_F(RightClickMinimize, ChosenWithNoQuellanRunningIsStoredAndTheNextStartHidesByIt)
{
    const Ran chosen = RunQuellan({"/right-click-minimize", "on"});
    ASSERT_EQ(0u, chosen.exitCode) << chosen.output;
    EXPECT_EQ(std::optional<int>(1), Stored());
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    ASSERT_NO_FATAL_FAILURE(ClickBystanderCaption());
    ASSERT_NO_FATAL_FAILURE(ExpectHiddenByTheClick());
}

TEST_F(RightClickMinimize, OffUntilChosenAClickOnMinimizeHidesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(ClickBystanderCaption());
    ASSERT_NO_FATAL_FAILURE(ExpectPassedUntouched(m_target));
    EXPECT_EQ(std::nullopt, Stored());
}

TEST_F(RightClickMinimize, TheRunningQuellanTakesTheCommandAtOnceBothWays)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(0u, RunQuellan({"/right-click-minimize", "on"}).exitCode);
    EXPECT_EQ(std::optional<int>(1), Stored());
    ASSERT_NO_FATAL_FAILURE(ExpectHiddenByTheClick());

    ASSERT_EQ(0u, RunQuellan({"/right-click-minimize", "off"}).exitCode);
    EXPECT_EQ(std::optional<int>(0), Stored());
    ASSERT_NO_FATAL_FAILURE(ExpectPassedUntouched(m_bystander));
}

TEST_F(RightClickMinimize, ABadValueIsAUsageErrorAndChangesNothing)
{
    const Ran bad = RunQuellan({"/right-click-minimize", "maybe"});
    EXPECT_EQ(2u, bad.exitCode);
    EXPECT_NE(std::string::npos, bad.output.find("needs on or off")) << bad.output;
    EXPECT_EQ(std::nullopt, Stored());
}

}  // namespace
}  // namespace e2e
