// The window lists of the running program, used as a person uses them:
// rows and buttons clicked on the display, column captions clicked. Checked
// from outside: the other process's windows shown or hidden, and the rows
// the lists hold, read through a buffer inside the program's process.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace e2e {
namespace {

constexpr DWORD kRefreshMs = 10000;
constexpr COLORREF kSelectedBand = RGB(10, 36, 106);

bool Lists(const RemoteListView& list, const std::wstring& title)
{
    return list.FindRow(title) >= 0;
}

class WindowLists : public EndToEnd {};

TEST_F(WindowLists, HideTakesTheSelectedWindowOffTheDesktopAndRevealBringsItBack)
{
    const std::wstring title = L"E2E hide me";
    HWND window = AddWindow("E2E hide me");
    AddWindow("E2E bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(Lists(VisibleList(), title));
    EXPECT_EQ(0, HiddenList().Count());

    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
    const RECT row = VisibleList().RowOnScreen(VisibleList().Selected());
    const int band = (row.right - row.left) * (row.bottom - row.top) / 4;
    EXPECT_TRUE(harness::WaitFor([&] { return harness::CaptureScreen().Count(kSelectedBand, row) > band; }, kActMs))
        << "the selected row does not show the dark-blue band; its middle shows "
        << harness::ColourText(harness::CaptureScreen().At(CentreOf(row).x, CentreOf(row).y));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "still on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(HiddenList(), title); }, kActMs));
    EXPECT_FALSE(Lists(VisibleList(), title));
    EXPECT_EQ(1, HiddenList().Count());

    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "not back on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_TRUE(Lists(VisibleList(), title));
}

// Unlike the chord's, the list's hiding outlives the program.
TEST_F(WindowLists, AWindowHiddenThroughTheListStaysHiddenAfterTheProgramEnds)
{
    HWND window = AddWindow("E2E stays hidden");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"E2E stays hidden"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE));
    ASSERT_TRUE(Program().WaitForExit().has_value());
    EXPECT_FALSE(Shown(window));
}

struct TipCase {
    const char* name;
    int button;
    const wchar_t* text;
};

class WindowListsTip : public EndToEnd, public testing::WithParamInterface<TipCase> {};

// The message box is found from outside by class and caption, its text read
// with WM_GETTEXT (marshalled between processes), and closed with its button.
TEST_P(WindowListsTip, ButtonWithNothingSelectedShowsTheTipAndChangesNothing)
{
    HWND window = AddWindow("E2E untouched");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const int rows = VisibleList().Count();

    ASSERT_NO_FATAL_FAILURE(Press(GetParam().button));
    HWND tip = nullptr;
    ASSERT_TRUE(harness::WaitFor([&] { return (tip = Program().FindOwnWindow(L"#32770", L"Tip")) != nullptr; }, kActMs))
        << "no \"Tip\" box";
    wchar_t text[128] = {};
    GetWindowTextW(GetDlgItem(tip, 0xFFFF), text, 128);
    EXPECT_STREQ(GetParam().text, text);
    RECT ok{};
    GetWindowRect(GetDlgItem(tip, IDOK), &ok);
    ASSERT_TRUE(Click(CentreOf(ok)));
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(tip); }, kActMs)) << "the box stayed";
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(rows, VisibleList().Count());
    EXPECT_EQ(0, HiddenList().Count());
}

INSTANTIATE_TEST_SUITE_P(E2e, WindowListsTip,
                         testing::Values(TipCase{"Hide", IDC_HIDE, L"Please select the item for the visible window."},
                                         TipCase{"Reveal", IDC_REVEAL, L"Please select the item for the hidden window."}),
                         [](const auto& info) { return std::string(info.param.name); });

// One program run for both, since the timer's case waits for its period.
TEST_F(WindowLists, UpdateAndTheTenSecondRefreshPickUpNewWindows)
{
    AddWindow("E2E first");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const ULONGLONG started = GetTickCount64();

    AddWindow("E2E after start");
    EXPECT_FALSE(Lists(VisibleList(), L"E2E after start"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(VisibleList(), L"E2E after start"); }, kActMs));

    AddWindow("E2E for the timer");
    const bool beforeTick = GetTickCount64() - started < kRefreshMs - 2000;
    if (beforeTick) {
        EXPECT_FALSE(Lists(VisibleList(), L"E2E for the timer")) << "listed before any refresh";
    }
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(VisibleList(), L"E2E for the timer"); }, kRefreshMs + 5000))
        << "the refresh timer did not list the new window";
    std::printf("timer refresh listed the window %.1f s after the program started\n",
                (GetTickCount64() - started) / 1000.0);
}

// The places of our windows' titles in the list, in row order.
std::vector<std::wstring> OrderOf(const RemoteListView& list, const std::vector<std::wstring>& titles)
{
    std::vector<std::wstring> order;
    for (const std::wstring& text : list.Column(0)) {
        if (std::find(titles.begin(), titles.end(), text) != titles.end())
            order.push_back(text);
    }
    return order;
}

TEST_F(WindowLists, ColumnCaptionClickSortsTheVisibleListAndASecondClickReverses)
{
    const std::vector<std::wstring> titles{L"E2E Mike", L"E2E Alpha", L"E2E Zulu", L"E2E Kilo"};
    for (const std::wstring& title : titles)
        AddWindow(std::string(title.begin(), title.end()));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(titles.size(), OrderOf(VisibleList(), titles).size());

    const std::vector<std::wstring> ascending{L"E2E Alpha", L"E2E Kilo", L"E2E Mike", L"E2E Zulu"};
    const std::vector<std::wstring> descending(ascending.rbegin(), ascending.rend());
    ASSERT_TRUE(Click(CentreOf(VisibleList().HeaderItemOnScreen(0))));
    EXPECT_TRUE(harness::WaitFor([&] { return OrderOf(VisibleList(), titles) == ascending; }, kActMs));
    const std::vector<std::wstring> all = VisibleList().Column(0);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const std::wstring& a, const std::wstring& b) {
        return lstrcmpW(a.c_str(), b.c_str()) < 0;
    }));

    // A second click sooner would make a double click, which sorts nothing.
    harness::PumpMessages(GetDoubleClickTime() + 100);
    ASSERT_TRUE(Click(CentreOf(VisibleList().HeaderItemOnScreen(0))));
    EXPECT_TRUE(harness::WaitFor([&] { return OrderOf(VisibleList(), titles) == descending; }, kActMs));
}

// The window clicked is the one hidden, however the rows moved in between:
// a new window moves every row down, a sorted list stays sorted.
TEST_F(WindowLists, HideAfterARefreshHidesTheWindowThatWasClicked)
{
    const std::vector<std::wstring> titles{L"E2E Bravo", L"E2E Delta", L"E2E Echo"};
    HWND delta = nullptr;
    for (const std::wstring& title : titles) {
        HWND window = AddWindow(std::string(title.begin(), title.end()));
        if (title == L"E2E Delta") delta = window;
    }
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(Click(CentreOf(VisibleList().HeaderItemOnScreen(0))));
    ASSERT_TRUE(harness::WaitFor([&] { return OrderOf(VisibleList(), titles) == titles; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"E2E Delta"));
    const int before = VisibleList().Selected();

    // Sorts in front of every other row, so every row moves down one.
    AddWindow("E2E Alpha");
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
    ASSERT_TRUE(harness::WaitFor([&] { return Lists(VisibleList(), L"E2E Alpha"); }, kActMs));
    EXPECT_EQ(OrderOf(VisibleList(), titles), titles) << "the update undid the sort";
    EXPECT_EQ(VisibleList().Selected(), VisibleList().FindRow(L"E2E Delta"));
    EXPECT_NE(VisibleList().Selected(), before) << "the rows did not move; the case proves nothing";

    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(delta); }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(HiddenList(), L"E2E Delta"); }, kActMs));
    EXPECT_EQ(HiddenList().Count(), 1) << "another window was hidden too";
}

// Run only by scripts/screenshot: a scene of the program at work, built with
// the same clicks as above, held until the script has taken its picture
// (it creates the file named by QUELLAN_SCENE_DONE). The script reads the
// dialog's place from the "scene" line.
TEST_F(WindowLists, DISABLED_ScreenshotScene)
{
    const char* done = std::getenv("QUELLAN_SCENE_DONE");
    ASSERT_TRUE(done) << "QUELLAN_SCENE_DONE names no file";
    for (const char* title : {"Untitled - Notepad", "Inbox - Mail", "Calculator", "Quarterly report - Writer"})
        AddWindow(title);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"Quarterly report - Writer"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    ASSERT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 1; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"Inbox - Mail"));
    ASSERT_TRUE(Hover({4, GetSystemMetrics(SM_CYSCREEN) - 4}));  // no hover face in the picture
    const RECT row = VisibleList().RowOnScreen(VisibleList().Selected());
    ASSERT_TRUE(harness::WaitFor([&] { return harness::CaptureScreen().Count(kSelectedBand, row) > 0; }, kActMs));

    const RECT dialog = Program().DialogOnScreen();
    std::printf("scene %ld %ld %ld %ld\n", dialog.left, dialog.top, dialog.right - dialog.left,
                dialog.bottom - dialog.top);
    std::fflush(stdout);
    const std::wstring doneFile = harness::FromUtf8(done);
    EXPECT_TRUE(harness::WaitFor([&] { return GetFileAttributesW(doneFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                 120000));
}

}  // namespace
}  // namespace e2e
