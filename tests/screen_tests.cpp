// What Windows 10 and 11 do to other programs' windows that Wine does not,
// on real windows of another process with an application object of its own
// settings file:
//   - cloaked windows (the system shows nothing of them) are not listed as
//     visible nor matched by the command line; under Wine none is cloaked;
//   - a window revealed wholly off every monitor lands on the nearest one;
//   - a window the system does not let this program hide or show is not
//     recorded, not listed as hidden, and told (exit code 4).
// Wine cloaks no window and refuses none: those two come through the seams
// where the catalogue reads the attribute and asks the window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommandRun.h"
#include "framework/WinApp.h"
#include "store/WindowCloak.h"
#include "tests/reliability_support.h"
#include "tests/support/HandleEntries.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"

namespace {

using harness::Entries;
using harness::IndexOf;

constexpr char kClass[] = "QuellanScreenTest";

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    for (size_t at = 0, end; (end = text.find(L'\n', at)) != std::wstring::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

// Each line's first field and last (the title), "what<TAB>title".
std::vector<std::wstring> WhatAndTitle(const std::wstring& text)
{
    std::vector<std::wstring> out;
    for (const std::wstring& line : Lines(text))
        out.push_back(line.substr(0, line.find(L'\t')) + L"\t" + line.substr(line.rfind(L'\t') + 1));
    return out;
}

bool Contains(const std::vector<HWND>& windows, HWND hwnd)
{
    return std::find(windows.begin(), windows.end(), hwnd) != windows.end();
}

// The system's own asking, with the test's answers where Wine has none: the
// attribute reader says "cloaked by the shell" for the windows in `cloaked`;
// hiding and showing the windows in `refused` fail as Windows fails them for
// a program with higher rights. Every other window is asked for real.
class Screen : public testing::Test {
protected:
    Screen() : settings(app.m_strProfileName.Str()), catalogue(Asking()) {}

    WindowAsking Asking()
    {
        WindowAsking asking = WindowAsking::System();
        auto probe = std::make_shared<store::CloakProbe>([this](HWND hwnd, DWORD attribute, void* value, DWORD size) {
            if (!cloaked.count(hwnd)) return E_NOTIMPL;
            if (attribute != 14 || size != sizeof(DWORD)) return E_INVALIDARG;
            *static_cast<DWORD*>(value) = 2;
            return S_OK;
        });
        asking.isCloaked = [probe](HWND hwnd) { return probe->IsCloaked(hwnd); };
        asking.hide = [this](HWND hwnd) { return refused.count(hwnd) ? AskAnswer::Refused : AskToHide(hwnd); };
        asking.reveal = [this](HWND hwnd) { return refused.count(hwnd) ? AskAnswer::Refused : AskToReveal(hwnd); };
        return asking;
    }

    CommandAnswer Run(const std::vector<std::wstring>& args)
    {
        const ParsedCommand parsed = ParseWindowCommand(args);
        if (!parsed.command) {
            ADD_FAILURE() << "not a command";
            return {};
        }
        return RunWindowCommand(catalogue, *parsed.command, ::GetCurrentProcessId(), L"the settings files");
    }

    // The handles the settings file records as hidden.
    std::set<std::uint32_t> Recorded() const
    {
        std::set<std::uint32_t> handles;
        for (const auto& record : reliability::HiddenRecordsIn(settings.Contents())) handles.insert(record.handle);
        return handles;
    }

    static std::uint32_t Handle(HWND hwnd) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd)); }

    unsigned WritesOf(const std::function<void()>& action)
    {
        const unsigned before = app.ProfileWrites();
        action();
        return app.ProfileWrites() - before;
    }

    bool BecomesVisible(HWND hwnd, bool visible)
    {
        harness::WaitFor([&] { return (::IsWindowVisible(hwnd) != FALSE) == visible; }, 10000);
        return (::IsWindowVisible(hwnd) != FALSE) == visible;
    }

    HWND Create(const char* title) { return helper.Create(kClass, title); }

    std::set<HWND> cloaked, refused;
    CWinApp app;
    harness::TempIniScope settings;
    harness::HelperProcess helper;
    CWindowCatalogue catalogue;
};

// Wine answers E_NOTIMPL for every window: the list is every window with the
// visible style, as before.
TEST_F(Screen, UnderWineNoWindowLeavesTheVisibleList)
{
    Create("Screen shown");
    CWindowCatalogue system;
    system.RebuildVisibleWindows();
    EXPECT_EQ(Entries(system.VisibleWindows()), harness::VisibleTopLevelWindows());
    const store::CloakProbe probe;
    for (HWND hwnd : harness::VisibleTopLevelWindows()) EXPECT_FALSE(probe.IsCloaked(hwnd)) << hwnd;
}

struct CloakRow {
    const char* title;
    bool cloaked;
};

// Through the seam where the attribute is read: the cloaked windows are
// neither listed as visible, nor matched, nor taken by the group; one that
// Quellan hid stays listed and recorded as hidden whatever the system says
// of it later.
TEST_F(Screen, CloakedWindowsAreNotListedMatchedOrTakenAndHiddenOnesStayHidden)
{
    const CloakRow rows[] = {
        {"Cloak shown 0", false},
        {"Cloak on another desktop", true},
        {"Cloak shown 1", false},
        {"Cloak suspended app", true},
    };
    std::vector<HWND> windows;
    for (const CloakRow& row : rows) {
        windows.push_back(Create(row.title));
        if (row.cloaked) cloaked.insert(windows.back());
    }
    catalogue.RebuildVisibleWindows();
    for (size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(IndexOf(catalogue.VisibleWindows(), windows[i]) < 0, rows[i].cloaked) << rows[i].title;

    const CommandAnswer list = Run({L"/list"});
    for (const CloakRow& row : rows)
        EXPECT_EQ(list.output.find(std::wstring(row.title, row.title + strlen(row.title))) == std::wstring::npos,
                  row.cloaked)
            << row.title;

    const CommandAnswer hidden = Run({L"/hide", L"/title", L"Cloak *"});
    EXPECT_EQ(hidden.exitCode, kExitDone);
    std::vector<std::wstring> lines = WhatAndTitle(hidden.output);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"hidden\tCloak shown 0", L"hidden\tCloak shown 1"}));
    EXPECT_TRUE(BecomesVisible(windows[0], false));
    EXPECT_TRUE(::IsWindowVisible(windows[1])) << "a cloaked window is left alone";

    // Hidden by Quellan, then reported cloaked: still listed and recorded.
    cloaked.insert(windows[0]);
    catalogue.RebuildVisibleWindows();
    std::vector<HWND> hiddenNow = Entries(catalogue.HiddenWindows());
    std::sort(hiddenNow.begin(), hiddenNow.end());
    std::vector<HWND> expected{windows[0], windows[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hiddenNow, expected);
    EXPECT_EQ(Recorded(), (std::set<std::uint32_t>{Handle(windows[0]), Handle(windows[2])}));
    EXPECT_EQ(Run({L"/reveal-all"}).exitCode, kExitDone);

    // The group key takes what the list would admit.
    EXPECT_TRUE(BecomesVisible(windows[0], true));
    EXPECT_TRUE(BecomesVisible(windows[2], true));
    for (HWND hwnd : windows) catalogue.AddToGroup(hwnd);
    cloaked = {windows[1]};
    EXPECT_TRUE(catalogue.ToggleGroup());
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{windows[0], windows[2], windows[3]}));
    EXPECT_TRUE(::IsWindowVisible(windows[1]));
}

RECT WorkArea()
{
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

bool Inside(const RECT& window, const RECT& area)
{
    return window.left >= area.left && window.top >= area.top && window.right <= area.right &&
           window.bottom <= area.bottom;
}

bool Same(const RECT& a, const RECT& b)
{
    return ::EqualRect(&a, &b) != FALSE;
}

// Hidden, then revealed through the catalogue; false when it did not show.
bool HideAndReveal(CWindowCatalogue& catalogue, HWND window)
{
    catalogue.RebuildVisibleWindows();
    const int index = IndexOf(catalogue.VisibleWindows(), window);
    if (index < 0 || !catalogue.HideVisibleWindow(index)) return false;
    catalogue.WaitForAsked();
    if (::IsWindowVisible(window)) return false;
    if (!catalogue.RevealHiddenWindow(IndexOf(catalogue.HiddenWindows(), window))) return false;
    harness::WaitFor([&] { return ::IsWindowVisible(window) != FALSE; }, 10000);
    return ::IsWindowVisible(window) != FALSE;
}

// The virtual display is one monitor: a window placed wholly off it comes
// back inside its work area at its size; one half on it stays where it is.
TEST_F(Screen, ARevealedWindowWhollyOffTheScreenComesBackOnItAndOneHalfOnStays)
{
    const RECT area = WorkArea();
    HWND off = Create("Screen wholly off");
    helper.Move(off, area.right + 300, area.top + 100, 400, 300);
    ASSERT_TRUE(Same(helper.Rect(off), RECT{area.right + 300, area.top + 100, area.right + 700, area.top + 400}))
        << "the helper window could not be placed off the screen";
    ASSERT_TRUE(HideAndReveal(catalogue, off));
    harness::WaitFor([&] { return Inside(helper.Rect(off), area); }, 10000);
    const RECT back = helper.Rect(off);
    EXPECT_TRUE(Inside(back, area)) << back.left << "," << back.top << "," << back.right << "," << back.bottom;
    EXPECT_EQ(back.right - back.left, 400);
    EXPECT_EQ(back.bottom - back.top, 300);
    EXPECT_EQ(back.top, area.top + 100) << "moved only as far as it must";

    HWND half = Create("Screen half on");
    helper.Move(half, area.right - 200, area.top + 100, 400, 300);
    const RECT before = helper.Rect(half);
    ASSERT_TRUE(HideAndReveal(catalogue, half));
    catalogue.WaitForAsked();
    EXPECT_TRUE(Same(helper.Rect(half), before));
}

// A maximised window whose maximised place is off the screen comes back
// maximised on it.
TEST_F(Screen, AMaximisedWindowOffTheScreenComesBackMaximisedOnIt)
{
    HWND window = helper.Create(kClass, "Screen maximised", true, true);
    const RECT maximised = helper.Rect(window);
    ASSERT_TRUE(helper.Zoomed(window));
    catalogue.RebuildVisibleWindows();
    ASSERT_TRUE(catalogue.HideVisibleWindow(IndexOf(catalogue.VisibleWindows(), window)));
    catalogue.WaitForAsked();
    ASSERT_TRUE(BecomesVisible(window, false));
    const int width = maximised.right - maximised.left;
    helper.Move(window, WorkArea().right + 500, 200, width, maximised.bottom - maximised.top);
    ASSERT_TRUE(helper.Zoomed(window)) << "moved while hidden, it is still maximised";
    ASSERT_TRUE(catalogue.RevealHiddenWindow(0));
    ASSERT_TRUE(BecomesVisible(window, true));
    harness::WaitFor([&] { return Same(helper.Rect(window), maximised); }, 10000);
    EXPECT_TRUE(helper.Zoomed(window));
    const RECT back = helper.Rect(window);
    EXPECT_TRUE(Same(back, maximised)) << back.left << "," << back.top << "," << back.right << "," << back.bottom;
}

constexpr wchar_t kRefusedHide[] =
    L"not hidden, Windows refused: the window belongs to a program running with higher rights than Quellan "
    L"(running Quellan as administrator reaches it)";
constexpr wchar_t kRefusedReveal[] =
    L"not revealed, Windows refused: the window belongs to a program running with higher rights than Quellan "
    L"(running Quellan as administrator reaches it)";

// A window the system does not let Quellan hide: recorded with the others
// in one write, then forgotten in a second once the system said no.
TEST_F(Screen, AWindowTheSystemRefusesToHideIsNeitherListedNorRecordedAndTheExitCodeSaysSo)
{
    HWND plain0 = Create("Refusal plain 0"), elevated = Create("Refusal elevated"), plain1 = Create("Refusal plain 1");
    refused.insert(elevated);
    CommandAnswer answer;
    EXPECT_EQ(WritesOf([&] { answer = Run({L"/hide", L"/title", L"Refusal *"}); }), 2u);
    EXPECT_EQ(answer.exitCode, kExitRefused);
    std::vector<std::wstring> lines = WhatAndTitle(answer.output);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"hidden\tRefusal plain 0", L"hidden\tRefusal plain 1",
                                                std::wstring(kRefusedHide) + L"\tRefusal elevated"}));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()).size(), 2u);
    EXPECT_FALSE(Contains(Entries(catalogue.HiddenWindows()), elevated));
    EXPECT_EQ(Recorded(), (std::set<std::uint32_t>{Handle(plain0), Handle(plain1)}));
    EXPECT_EQ(catalogue.Refused(), std::vector<HWND>{elevated});
    EXPECT_TRUE(BecomesVisible(plain0, false));
    EXPECT_TRUE(BecomesVisible(plain1, false));
    EXPECT_TRUE(::IsWindowVisible(elevated));

    // Nothing refused: one write, nothing told.
    catalogue.RebuildVisibleWindows();
    HWND other = Create("Refusal other");
    catalogue.RebuildVisibleWindows();
    EXPECT_EQ(WritesOf([&] { EXPECT_TRUE(catalogue.HideVisibleWindow(IndexOf(catalogue.VisibleWindows(), other))); }),
              1u);
    EXPECT_TRUE(catalogue.Refused().empty());

    // The group key: the refused window joins neither the list nor the group.
    for (HWND hwnd : {elevated, other}) catalogue.AddToGroup(hwnd);
    EXPECT_EQ(Run({L"/reveal-all"}).exitCode, kExitDone);
    EXPECT_TRUE(BecomesVisible(other, true));
    EXPECT_TRUE(catalogue.ToggleGroup());
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{other});
    EXPECT_EQ(catalogue.Refused(), std::vector<HWND>{elevated});
    EXPECT_EQ(Recorded(), std::set<std::uint32_t>{Handle(other)});
}

// Hidden while it could be, then the system refuses to show it (a Quellan
// with administrator rights hid it, this one without them reveals): it
// stays listed and recorded as hidden, and the answer says why.
TEST_F(Screen, AWindowTheSystemRefusesToShowStaysHiddenAndRecorded)
{
    HWND stays = Create("Reveal refused"), comes = Create("Reveal allowed");
    EXPECT_EQ(Run({L"/hide", L"/title", L"Reveal *"}).exitCode, kExitDone);
    EXPECT_TRUE(BecomesVisible(stays, false));
    refused.insert(stays);
    const CommandAnswer answer = Run({L"/reveal-all"});
    EXPECT_EQ(answer.exitCode, kExitRefused);
    std::vector<std::wstring> lines = WhatAndTitle(answer.output);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::wstring>{std::wstring(kRefusedReveal) + L"\tReveal refused",
                                                L"revealed\tReveal allowed"}));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{stays});
    EXPECT_EQ(Recorded(), std::set<std::uint32_t>{Handle(stays)});
    EXPECT_TRUE(BecomesVisible(comes, true));
    EXPECT_FALSE(::IsWindowVisible(stays));
}

}  // namespace
