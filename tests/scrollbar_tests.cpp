// The two skinned scroll bars on a real list view, created by the list as the
// dialog's set-up creates them. Mouse input is sent to the bars as messages,
// and their timers are driven by sending WM_TIMER, so the logic runs without
// waiting; one test holds an arrow in real time. What the bars do to the list
// is read from a log of the scroll messages the list receives.
#include "res/resource.h"
#include "tests/list_fixture.h"
#include "tests/support/MessageSequence.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using harness::CaptureBitmap;
using harness::Shows;
using listtest::ListWindow;
using listtest::CountOf;
using listtest::ScrollLog;
using listtest::Pump;

struct Scroll {
    int pos;
    int limit;
};

Scroll ScrollOf(HWND list, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(list, bar, &info);
    const int page = info.nPage > 1 ? static_cast<int>(info.nPage) - 1 : 0;
    return {info.nPos, info.nMax - page};
}

int RowHeight(HWND list)
{
    RECT row{LVIR_BOUNDS, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    return row.bottom - row.top;
}

RECT ClientRect(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    return rc;
}

void Press(CWnd& bar, int x, int y) { bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void Move(CWnd& bar, int x, int y) { bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y)); }
void Release(CWnd& bar, int x, int y) { bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void Tick(CWnd& bar, UINT_PTR id) { bar.SendMessage(WM_TIMER, id); }

// Whether the bar had the timer running; stops it if so.
bool HadTimer(CWnd& bar, UINT_PTR id) { return ::KillTimer(bar.m_hWnd, id) != FALSE; }

class ScrollBars : public testing::Test {
protected:
    void SetUp() override
    {
        window.SetUpLikeDialog();
        window.Fill(100);
    }

    CSkinVScrollBar& vbar() { return window.list().m_vertBar; }
    CSkinHScrollBar& hbar() { return window.list().m_horzBar; }
    HWND list() const { return window.List(); }
    int H() { return ClientRect(vbar().m_hWnd).bottom; }
    int W() { return ClientRect(hbar().m_hWnd).right; }

    // Brings the list to a position through its own scrolling, then lets it repaint.
    void ScrollVertTo(int pos)
    {
        const int now = ScrollOf(list(), SB_VERT).pos;
        ::SendMessageW(list(), LVM_SCROLL, 0, (pos - now) * RowHeight(list()));
        Pump();
        ASSERT_EQ(ScrollOf(list(), SB_VERT).pos, pos);
    }
    void ScrollHorzTo(int pos)
    {
        const int now = ScrollOf(list(), SB_HORZ).pos;
        ::SendMessageW(list(), LVM_SCROLL, pos - now, 0);
        Pump();
        ASSERT_EQ(ScrollOf(list(), SB_HORZ).pos, pos);
    }

    int ExpectedThumbTop()
    {
        const Scroll s = ScrollOf(list(), SB_VERT);
        return (H() - 98) * s.pos / s.limit + 36;
    }
    int ExpectedThumbLeft()
    {
        const Scroll s = ScrollOf(list(), SB_HORZ);
        return (W() - 75) * s.pos / s.limit + 25;
    }

    ListWindow window;
};

TEST_F(ScrollBars, StandAlongTheListsRightAndBottomEdges)
{
    RECT rc{};
    ::GetWindowRect(list(), &rc);
    ::MapWindowPoints(nullptr, window.Host(), reinterpret_cast<POINT*>(&rc), 2);
    RECT v{}, h{};
    ::GetWindowRect(vbar().m_hWnd, &v);
    ::GetWindowRect(hbar().m_hWnd, &h);
    ::MapWindowPoints(nullptr, window.Host(), reinterpret_cast<POINT*>(&v), 2);
    ::MapWindowPoints(nullptr, window.Host(), reinterpret_cast<POINT*>(&h), 2);
    EXPECT_EQ(v.left, rc.right);
    EXPECT_EQ(v.top, rc.top);
    EXPECT_EQ(v.right - v.left, 12);
    EXPECT_EQ(v.bottom - v.top, rc.bottom - rc.top + 12);
    EXPECT_EQ(h.left, rc.left);
    EXPECT_EQ(h.top, rc.bottom);
    EXPECT_EQ(h.right - h.left, rc.right - rc.left + 1);
    EXPECT_EQ(h.bottom - h.top, 12);
    // Static windows of the list's parent, as the dialog's own controls are.
    wchar_t cls[32]{};
    ::GetClassNameW(vbar().m_hWnd, cls, 32);
    EXPECT_EQ(_wcsicmp(cls, L"static"), 0) << "class " << harness::ToUtf8(cls);
    EXPECT_EQ(::GetParent(vbar().m_hWnd), window.Host());
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hbar().m_hWnd, GWL_STYLE)), 0x50020100u);
    EXPECT_EQ(::GetDlgCtrlID(hbar().m_hWnd), 0xFFFF);
}

TEST_F(ScrollBars, VerticalThumbStandsForTheListsPosition)
{
    const int limit = ScrollOf(list(), SB_VERT).limit;
    ASSERT_GT(limit, 10);
    for (int pos : {0, 1, limit / 3, limit - 1, limit, 0}) {
        SCOPED_TRACE("pos " + std::to_string(pos));
        ScrollVertTo(pos);
        EXPECT_EQ(vbar().m_nThumbTop, ExpectedThumbTop());
    }
    ScrollVertTo(limit);
    EXPECT_EQ(vbar().m_nThumbTop, H() - 62);  // the last row of the travel
}

TEST_F(ScrollBars, HorizontalThumbStandsForTheListsPosition)
{
    const int limit = ScrollOf(list(), SB_HORZ).limit;
    ASSERT_GT(limit, 10);
    for (int pos : {0, 7, limit / 2, 0}) {
        SCOPED_TRACE("pos " + std::to_string(pos));
        ScrollHorzTo(pos);
        EXPECT_EQ(hbar().m_nThumbLeft, ExpectedThumbLeft());
    }
    // At the end the scale lands one pixel past the travel and is pulled back.
    ScrollHorzTo(limit);
    EXPECT_EQ(ExpectedThumbLeft(), W() - 50);
    EXPECT_EQ(hbar().m_nThumbLeft, W() - 51);
    ScrollHorzTo(limit - 1);
    EXPECT_EQ(hbar().m_nThumbLeft, std::min(ExpectedThumbLeft(), W() - 51));
}

TEST_F(ScrollBars, ThumbsAreClampedToTheirTravel)
{
    struct Case { int set; int vertical; int horizontal; };
    const int h = H(), w = W();
    for (const Case& c : {Case{-40, 36, 25}, Case{0, 36, 25}, Case{36, 36, 36}, Case{h - 62, h - 62, h - 62},
                          Case{h - 61, h - 62, h - 61}, Case{5000, h - 62, w - 51}}) {
        SCOPED_TRACE("set " + std::to_string(c.set));
        vbar().m_nThumbTop = c.set;
        vbar().ClampThumb();
        EXPECT_EQ(vbar().m_nThumbTop, c.vertical);
        hbar().m_nThumbLeft = c.set;
        hbar().ClampThumb();
        EXPECT_EQ(hbar().m_nThumbLeft, c.horizontal);
    }
    // A bar too short for any travel keeps the thumb at the top.
    vbar().SetWindowPos(nullptr, 0, 0, 12, 80, SWP_NOMOVE | SWP_NOZORDER);
    ScrollVertTo(20);
    vbar().SyncFromTarget();
    EXPECT_EQ(vbar().m_nThumbTop, 36);
}

TEST_F(ScrollBars, DrawEveryPieceWhereItBelongs)
{
    ScrollVertTo(30);
    ScrollHorzTo(40);
    vbar().SyncFromTarget();
    hbar().SyncFromTarget();
    const harness::Capture v = harness::CaptureClient(vbar().m_hWnd, harness::PixelSource::Screen);
    const int h = v.Height(), t = vbar().m_nThumbTop;
    ASSERT_EQ(v.Width(), 12);
    EXPECT_TRUE(Shows(v, CaptureBitmap(IDB_VSCROLL_TOP), 0, 0, 12, 11));
    EXPECT_TRUE(Shows(v, CaptureBitmap(IDB_VSCROLL_UP), 0, 11, 12, 26));
    EXPECT_TRUE(Shows(v, CaptureBitmap(IDB_VSCROLL_DOWN), 0, h - 37, 12, 26));
    EXPECT_TRUE(Shows(v, CaptureBitmap(IDB_VSCROLL_BOTTOM), 1, h - 11, 11, 11));
    EXPECT_TRUE(Shows(v, CaptureBitmap(IDB_VSCROLL_THUMB), 0, t, 12, 26));
    const harness::Capture track = CaptureBitmap(IDB_VSCROLL_TRACK);
    // (Column 0 beside the bottom end is the track's, but on screen the
    // horizontal bar, one pixel wider than the list, covers it.)
    for (int y : {t + 30, h - 38}) {
        SCOPED_TRACE("track row " + std::to_string(y));
        for (int x = 0; x < 12; ++x) EXPECT_EQ(v.At(x, y), track.At(x, 0));
    }

    const harness::Capture hz = harness::CaptureClient(hbar().m_hWnd, harness::PixelSource::Screen);
    const int w = hz.Width(), l = hbar().m_nThumbLeft;
    ASSERT_EQ(hz.Height(), 12);
    EXPECT_TRUE(Shows(hz, CaptureBitmap(IDB_HSCROLL_LEFT), 0, 0, 26, 12));
    EXPECT_TRUE(Shows(hz, CaptureBitmap(IDB_HSCROLL_RIGHT), w - 26, 0, 26, 12));
    EXPECT_TRUE(Shows(hz, CaptureBitmap(IDB_HSCROLL_THUMB), l, 0, 26, 12));
    const harness::Capture htrack = CaptureBitmap(IDB_HSCROLL_TRACK);
    for (int y = 0; y < 12; ++y) EXPECT_EQ(hz.At(l + 30, y), htrack.At(0, y));
}

TEST_F(ScrollBars, PressAndReleaseOnTheDownArrowStepsOnceAtTheRelease)
{
    const auto log = ScrollLog(list());
    const int y = H() - 37 + 5;
    Press(vbar(), 6, y);
    EXPECT_TRUE(log->Messages().empty()) << "nothing scrolls when the button goes down";
    EXPECT_EQ(::GetCapture(), vbar().m_hWnd);
    Release(vbar(), 6, y);
    EXPECT_MESSAGES(*log, {{WM_VSCROLL, SB_LINEDOWN, 0}});
    EXPECT_EQ(ScrollOf(list(), SB_VERT).pos, 1);
    EXPECT_FALSE(HadTimer(vbar(), 1));
    EXPECT_FALSE(HadTimer(vbar(), 2));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(vbar().m_bDownHeld);
}

TEST_F(ScrollBars, HeldArrowRepeatsAfterTheDelayWhereverThePointerGoes)
{
    ScrollVertTo(50);
    const auto log = ScrollLog(list());
    Press(vbar(), 6, 20);  // up arrow
    EXPECT_TRUE(vbar().m_bUpHeld);
    Tick(vbar(), 2);  // the delay ends: the repeat takes over, nothing scrolls yet
    EXPECT_TRUE(log->Messages().empty());
    EXPECT_FALSE(HadTimer(vbar(), 2));
    EXPECT_TRUE(HadTimer(vbar(), 1));
    Tick(vbar(), 1);
    Tick(vbar(), 1);
    EXPECT_EQ(CountOf(*log, WM_VSCROLL, SB_LINEUP), 2);
    Move(vbar(), 60, 300);  // far off the arrow and the bar
    Tick(vbar(), 1);
    Tick(vbar(), 1);
    EXPECT_EQ(CountOf(*log, WM_VSCROLL, SB_LINEUP), 4);
    EXPECT_EQ(ScrollOf(list(), SB_VERT).pos, 46);
    // Released off the arrow: a page step toward the release point instead of a last line.
    const int below = vbar().m_nThumbTop + 40;
    ASSERT_LT(below, H() - 37);
    Release(vbar(), 6, below);
    EXPECT_EQ(CountOf(*log, WM_VSCROLL, SB_LINEUP), 4);
    EXPECT_EQ(CountOf(*log, WM_VSCROLL, SB_PAGEDOWN), 1);
    EXPECT_EQ(log->Messages().size(), 5u) << log->Describe();
    log->Clear();
    Tick(vbar(), 1);  // nothing held any more
    Tick(vbar(), 2);
    EXPECT_TRUE(log->Messages().empty());
}

TEST_F(ScrollBars, HorizontalArrowRepeatsLikeTheVertical)
{
    ScrollHorzTo(100);
    const auto log = ScrollLog(list());
    Press(hbar(), 10, 6);  // left arrow
    EXPECT_TRUE(hbar().m_bLeftHeld);
    Tick(hbar(), 2);
    EXPECT_FALSE(HadTimer(hbar(), 2));
    EXPECT_TRUE(HadTimer(hbar(), 1));
    Tick(hbar(), 1);
    Tick(hbar(), 1);
    // Released on the other arrow: that arrow's step.
    Release(hbar(), W() - 10, 6);
    EXPECT_MESSAGES(*log, {
                                 {WM_HSCROLL, SB_LINELEFT, 0}, {WM_HSCROLL, SB_LINELEFT, 0}, {WM_HSCROLL, SB_LINERIGHT, 0}});
    EXPECT_FALSE(HadTimer(hbar(), 1));
    EXPECT_FALSE(HadTimer(hbar(), 2));
}

// Dispatches messages one at a time until the tick count reaches `deadline`:
// on a loaded machine a step can take longer than the repeat, and draining
// the queue would then never end.
void PumpUntil(ULONGLONG deadline)
{
    while (::GetTickCount64() < deadline) {
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

// The one test that waits: the up arrow held for a second on the real timers.
TEST_F(ScrollBars, HeldArrowRepeatsOnTheRealTimers)
{
    ScrollVertTo(60);
    const auto log = ScrollLog(list());
    const ULONGLONG start = ::GetTickCount64();
    Press(vbar(), 6, 20);
    PumpUntil(start + 150);
    const ULONGLONG earlyMs = ::GetTickCount64() - start;
    const int early = CountOf(*log, WM_VSCROLL, SB_LINEUP);
    PumpUntil(start + 1000);
    const int held = CountOf(*log, WM_VSCROLL, SB_LINEUP);
    Release(vbar(), 6, 20);
    const int total = CountOf(*log, WM_VSCROLL, SB_LINEUP);
    const ULONGLONG heldMs = ::GetTickCount64() - start;
    std::printf("up arrow held %llu ms: %d steps while held (ideal %llu), %d with the release\n",
                static_cast<unsigned long long>(heldMs), held, static_cast<unsigned long long>((heldMs - 250) / 50), total);
    // (A loaded machine may take longer than the delay to get here.)
    if (earlyMs < 250) {
        EXPECT_EQ(early, 0) << "the repeat waits for the 250 ms delay";
    }
    EXPECT_GE(held, 3);
    // No faster than one step per 50 ms after the delay (a tick's slack).
    EXPECT_LE(held, static_cast<int>((heldMs - 250) / 50) + 2);
    EXPECT_EQ(total, held + 1);
    EXPECT_FALSE(HadTimer(vbar(), 1));
    EXPECT_FALSE(HadTimer(vbar(), 2));
}

// A press and a release on a bar, in its client coordinates, and the one
// scroll request it should send the list.
struct Click {
    const char* what;
    int pressX, pressY;
    int releaseX, releaseY;
    WPARAM expected;  // kNothing for none
};

constexpr WPARAM kNothing = ~WPARAM{0};

// Each click from the same position (`reset`), with the scroll message
// (`message`, WM_VSCROLL or WM_HSCROLL) that the list should receive from it.
void ExpectClicks(CWnd& bar, HWND list, UINT message, const std::function<void()>& reset,
                  const std::vector<Click>& clicks)
{
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        reset();
        const auto log = ScrollLog(list);
        Press(bar, c.pressX, c.pressY);
        Release(bar, c.releaseX, c.releaseY);
        if (c.expected == kNothing) {
            EXPECT_TRUE(log->Messages().empty()) << log->Describe();
        } else {
            EXPECT_MESSAGES(*log, {{message, c.expected, 0}});
        }
    }
}

TEST_F(ScrollBars, VerticalReleaseStepsOrPagesTowardThePoint)
{
    ScrollVertTo(40);
    const int t = vbar().m_nThumbTop, h = H();
    ASSERT_GT(t, 60);
    ASSERT_LT(t + 26, h - 60);
    ExpectClicks(vbar(), list(), WM_VSCROLL, [&] { ScrollVertTo(40); }, {
        {"track below the thumb", 6, t + 40, 6, t + 40, SB_PAGEDOWN},
        {"track above the thumb", 6, t - 10, 6, t - 10, SB_PAGEUP},
        {"top end piece", 6, 4, 6, 4, SB_PAGEUP},
        {"bottom end piece", 6, h - 4, 6, h - 4, SB_PAGEDOWN},
        {"released on the thumb's top row", 6, t + 40, 6, t, kNothing},
        {"pressed and released on the thumb", 6, t + 5, 6, t + 5, kNothing},
        {"released outside the bar, below", 6, t + 40, -30, t + 60, SB_PAGEDOWN},
        {"released outside the bar, above", 6, t - 10, 200, t - 1, SB_PAGEUP},
        {"up arrow released on it", 6, 20, 6, 20, SB_LINEUP},
        {"up arrow released on the down arrow", 6, 20, 6, h - 30, SB_PAGEDOWN},
        {"track released on the down arrow", 6, t + 40, 6, h - 30, SB_PAGEDOWN},
        {"down arrow released below the bar", 6, h - 30, 6, h + 5, SB_PAGEDOWN},
    });
}

TEST_F(ScrollBars, HorizontalReleaseOnEitherArrowStepsAndHitsReachBelowTheBar)
{
    ScrollHorzTo(100);
    const int l = hbar().m_nThumbLeft, w = W();
    ASSERT_GT(l, 60);
    ASSERT_LT(l + 26, w - 60);
    ExpectClicks(hbar(), list(), WM_HSCROLL, [&] { ScrollHorzTo(100); }, {
        {"track right of the thumb", l + 40, 6, l + 40, 6, SB_PAGERIGHT},
        {"track left of the thumb", l - 10, 6, l - 10, 6, SB_PAGELEFT},
        {"pressed and released on the thumb", l + 5, 6, l + 5, 6, kNothing},
        {"track released on the right arrow", l + 40, 6, w - 10, 6, SB_LINERIGHT},
        {"left arrow released on the right arrow", 10, 6, w - 10, 6, SB_LINERIGHT},
        {"right arrow released on it", w - 10, 6, w - 10, 6, SB_LINERIGHT},
        {"released 5 px below the bar over the left arrow", w - 10, 6, 10, 12 + 5, SB_LINELEFT},
        {"released 7 px below the bar over the right arrow", l + 40, 6, w - 3, 12 + 7, SB_LINERIGHT},
        {"released 8 px below the bar: past the arrow's reach", w - 10, 6, 10, 12 + 8, SB_PAGELEFT},
        {"released below the bar under the thumb", l + 40, 6, l + 3, 12 + 6, kNothing},
    });
}

TEST_F(ScrollBars, VerticalDragScrollsByRowsAndTheThumbFollowsTheList)
{
    const int rowHeight = RowHeight(list());
    const Scroll before = ScrollOf(list(), SB_VERT);
    ASSERT_EQ(before.pos, 0);
    const auto log = ScrollLog(list());
    Press(vbar(), 6, 40);
    EXPECT_TRUE(vbar().m_bThumbHeld);
    Move(vbar(), 6, 100);  // the thumb centred on the pointer: top 87
    const int newPos = (87 - 36) * before.limit / (H() - 98);
    ASSERT_GT(newPos, 0);
    EXPECT_MESSAGES(*log, {{LVM_SCROLL, 0, newPos * rowHeight}});
    Pump();
    EXPECT_EQ(ScrollOf(list(), SB_VERT).pos, newPos);
    EXPECT_EQ(vbar().m_nThumbTop, ExpectedThumbTop());
    // Back up by a smaller step: the difference from where the list is now.
    log->Clear();
    Move(vbar(), 6, 80);
    const int backPos = (67 - 36) * before.limit / (H() - 98);
    EXPECT_MESSAGES(*log, {{LVM_SCROLL, 0, (backPos - newPos) * rowHeight}});
    // Past the bottom the thumb stops at the end of its travel.
    Move(vbar(), 6, 1000);
    EXPECT_EQ(vbar().m_nThumbTop, H() - 62);
    Pump();
    EXPECT_EQ(ScrollOf(list(), SB_VERT).pos, before.limit);
    Move(vbar(), 6, -300);
    EXPECT_EQ(vbar().m_nThumbTop, 36);
    Pump();
    EXPECT_EQ(ScrollOf(list(), SB_VERT).pos, 0);
    log->Clear();
    Release(vbar(), 6, 40);
    EXPECT_TRUE(log->Messages().empty()) << "a drag ends without a step: " << log->Describe();
    EXPECT_FALSE(vbar().m_bThumbHeld);
}

TEST_F(ScrollBars, HorizontalDragScrollsByUnitsAndTheThumbWaitsForTheList)
{
    const Scroll before = ScrollOf(list(), SB_HORZ);
    ASSERT_EQ(before.pos, 0);
    const auto log = ScrollLog(list());
    Press(hbar(), 30, 6);
    EXPECT_TRUE(hbar().m_bThumbHeld);
    Move(hbar(), 150, 6);
    const int newPos = (150 - 38) * before.limit / (W() - 75);
    ASSERT_GT(newPos, 0);
    EXPECT_MESSAGES(*log, {{LVM_SCROLL, static_cast<WPARAM>(newPos), 0}});
    // The thumb goes where the list's position puts it, which is not under
    // the pointer (left edge 137) at this scale.
    ASSERT_NE(ExpectedThumbLeft(), 150 - 13);
    Pump();
    EXPECT_EQ(ScrollOf(list(), SB_HORZ).pos, newPos);
    EXPECT_EQ(hbar().m_nThumbLeft, ExpectedThumbLeft());
    EXPECT_GT(hbar().m_nThumbLeft, 25);
    log->Clear();
    Move(hbar(), 100, 30);  // the pointer may leave the bar: only x counts
    const int backPos = (100 - 38) * before.limit / (W() - 75);
    EXPECT_MESSAGES(*log, {{LVM_SCROLL, static_cast<WPARAM>(backPos - newPos), 0}});
    log->Clear();
    Release(hbar(), 100, 30);
    EXPECT_TRUE(log->Messages().empty()) << log->Describe();
}

TEST(ScrollBarsWithNothingToScroll, ShowNoThumbAndStillPage)
{
    ListWindow window;
    CSkinListCtrl& list = window.list();
    list.SetupScrollBars();
    list.ApplyColumnSpec(L"A,60;B,60");
    window.Fill(3);
    list.PlaceScrollBars();
    Pump();
    ASSERT_LE(ScrollOf(window.List(), SB_VERT).limit, 0);
    ASSERT_LE(ScrollOf(window.List(), SB_HORZ).limit, 0);
    EXPECT_EQ(list.m_vertBar.m_nThumbTop, 36);
    EXPECT_EQ(list.m_horzBar.m_nThumbLeft, 25);
    list.m_vertBar.SyncFromTarget();
    list.m_horzBar.SyncFromTarget();
    const auto vertical = harness::CaptureClient(list.m_vertBar.m_hWnd, harness::PixelSource::Screen);
    const auto horizontal = harness::CaptureClient(list.m_horzBar.m_hWnd, harness::PixelSource::Screen);
    EXPECT_FALSE(Shows(vertical, CaptureBitmap(IDB_VSCROLL_THUMB), 0, 36, 12, 26));
    EXPECT_FALSE(Shows(horizontal, CaptureBitmap(IDB_HSCROLL_THUMB), 25, 0, 26, 12));
    // What is there instead: the up arrow's last row, then the track.
    EXPECT_TRUE(Shows(vertical, CaptureBitmap(IDB_VSCROLL_UP), 0, 11, 12, 26));

    const auto log = ScrollLog(window.List());
    Press(list.m_vertBar, 6, 120);
    Release(list.m_vertBar, 6, 120);
    Press(list.m_horzBar, 200, 6);
    Release(list.m_horzBar, 200, 6);
    // Where the thumb would be, a drag sends nothing.
    Press(list.m_vertBar, 6, 40);
    Move(list.m_vertBar, 6, 150);
    Release(list.m_vertBar, 6, 150);
    Press(list.m_horzBar, 30, 6);
    Move(list.m_horzBar, 250, 6);
    Release(list.m_horzBar, 250, 6);
    EXPECT_MESSAGES(*log, {{WM_VSCROLL, SB_PAGEDOWN, 0}, {WM_HSCROLL, SB_PAGERIGHT, 0}});
}

TEST(ScrollBarsWithoutTarget, DoNothing)
{
    CSkinVScrollBar vbar;
    CSkinHScrollBar hbar;
    vbar.SyncFromTarget();
    hbar.SyncFromTarget();
    EXPECT_EQ(vbar.m_nThumbTop, 36);
    EXPECT_EQ(hbar.m_nThumbLeft, 25);
}

}  // namespace
