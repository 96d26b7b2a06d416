// The icon wrapper in Wine's real notification area: the events real clicks
// bring in the form the wrapper asks for (NOTIFYICON_VERSION_4), the tip as
// the tray shows it, a re-created taskbar, and the icon gone with the object.
// Counted and read from the tray's own tooltips (tests/tray_shell.h).
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/support/Pump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/Xdotool.h"
#include "tests/tray_shell.h"
#include "tray/TrayIcon.h"

namespace {

constexpr UINT kCallback = WM_APP + 8;
constexpr DWORD kActMs = 5000;
const std::wstring kTip = L"Tray wrapper under test";

struct Event {
    UINT code;  // lParam's low word
    UINT iconId;
    POINT anchor;
};

class TrayIconTest : public testing::Test {
protected:
    // Off the tray's corner, so that it covers nothing the tests click.
    harness::TestWindow m_owner{L"tray owner", {600, 500, 800, 600}, true,
                                [this](HWND, UINT message, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
                                    // As the dialog hands it on.
                                    if (m_icon && m_icon->IsTaskbarCreated(message)) {
                                        m_icon->OnTaskbarCreated();
                                        return 0;
                                    }
                                    if (message != kCallback) return std::nullopt;
                                    m_events.push_back({LOWORD(lp), HIWORD(lp),
                                                        {static_cast<short>(LOWORD(wp)), static_cast<short>(HIWORD(wp))}});
                                    return 0;
                                }};
    std::vector<Event> m_events;
    CTrayIcon* m_icon = nullptr;  // the one that hears TaskbarCreated

    size_t Shown(const std::wstring& tip = kTip) { return traytest::ShownIconsWithTip(tip).size(); }

    bool Arrived(UINT code)
    {
        for (const Event& event : m_events)
            if (event.code == code) return true;
        return false;
    }

    std::string Codes()
    {
        std::string text;
        for (const Event& event : m_events) text += std::to_string(event.code) + " ";
        return text;
    }
};

struct ClickCase {
    const char* name;
    const char* button;  // xdotool's
    UINT expected;
};

class TrayClick : public TrayIconTest, public testing::WithParamInterface<ClickCase> {};

// Measured under Wine 8: left 512 (WM_MOUSEMOVE) 513 514 1024 (NIN_SELECT);
// right 512 516 517 123 (WM_CONTEXTMENU); every one with the icon's id and the
// pointer's screen point in wParam.
TEST_P(TrayClick, ReachesTheOwnerAsTheVersion4Event)
{
    CTrayIcon icon;
    ASSERT_TRUE(icon.Add(m_owner, kCallback, IDR_MAINFRAME, kTip));
    std::vector<traytest::ShownIcon> shown;
    ASSERT_TRUE(harness::WaitFor([&] { return !(shown = traytest::ShownIconsWithTip(kTip)).empty(); }, kActMs));
    const POINT at = traytest::Centre(shown.front());

    ASSERT_EQ(0, harness::Xdo("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click " +
                              GetParam().button));
    EXPECT_TRUE(harness::WaitFor([&] { return Arrived(GetParam().expected); }, kActMs)) << "arrived: " << Codes();
    std::printf("[ measured ] %s click: %s\n", GetParam().name, Codes().c_str());
    for (const Event& event : m_events) {
        EXPECT_EQ(CTrayIcon::kIconId, event.iconId) << event.code;
        EXPECT_LE(std::abs(event.anchor.x - at.x) + std::abs(event.anchor.y - at.y), 2) << event.code;
    }
}

INSTANTIATE_TEST_SUITE_P(Tray, TrayClick,
                         testing::Values(ClickCase{"Left", "1", NIN_SELECT}, ClickCase{"Right", "3", WM_CONTEXTMENU}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayIconTest, ShowsTheTipAndEachNewOne)
{
    CTrayIcon icon;
    ASSERT_TRUE(icon.Add(m_owner, kCallback, IDR_MAINFRAME, kTip + L" 1"));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(kTip + L" 1") == 1; }, kActMs));
    icon.SetTip(kTip + L" 2");
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(kTip + L" 2") == 1; }, kActMs));
    EXPECT_EQ(0u, Shown(kTip + L" 1"));
}

struct RecreatedCase {
    const char* name;
    bool lostByTheShell;  // the new taskbar knows no icon
};

class TaskbarRecreated : public TrayIconTest, public testing::WithParamInterface<RecreatedCase> {};

// Under Wine the tray keeps its icons when the message comes; a taskbar that
// starts anew knows none, which the test makes so by deleting the icon as
// the owner would.
TEST_P(TaskbarRecreated, LeavesExactlyOneIcon)
{
    {
        CTrayIcon icon;
        m_icon = &icon;
        ASSERT_TRUE(icon.Add(m_owner, kCallback, IDR_MAINFRAME, kTip));
        ASSERT_TRUE(harness::WaitFor([&] { return Shown() == 1; }, kActMs));
        if (GetParam().lostByTheShell) {
            NOTIFYICONDATAW data{};
            data.cbSize = sizeof data;
            data.hWnd = m_owner;
            data.uID = CTrayIcon::kIconId;
            ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
            ASSERT_TRUE(harness::WaitFor([&] { return Shown() == 0; }, kActMs));
        }
        // The broadcast returns once every window has handled it, and the shell
        // takes each change before its call returns: the count is final.
        traytest::BroadcastTaskbarCreated();
        EXPECT_EQ(1u, Shown());
        traytest::BroadcastTaskbarCreated();
        EXPECT_EQ(1u, Shown()) << "after a second broadcast";
        m_icon = nullptr;
    }
    // The icon the object holds after the broadcasts is still its own to take away.
    EXPECT_TRUE(harness::WaitFor([&] { return Shown() == 0; }, kActMs)) << "the icon stayed after its object went";
}

INSTANTIATE_TEST_SUITE_P(Tray, TaskbarRecreated,
                         testing::Values(RecreatedCase{"IconLost", true}, RecreatedCase{"IconStillThere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayIconTest, GoesWithTheObject)
{
    {
        CTrayIcon icon;
        ASSERT_TRUE(icon.Add(m_owner, kCallback, IDR_MAINFRAME, kTip));
        ASSERT_TRUE(harness::WaitFor([&] { return Shown() == 1; }, kActMs));
    }
    EXPECT_TRUE(harness::WaitFor([&] { return Shown() == 0; }, kActMs));
}

}  // namespace
