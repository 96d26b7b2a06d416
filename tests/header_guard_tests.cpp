// The divider guard on a real list view's header: Wine's own hit tests,
// cursor requests and tracking, driven by mouse messages and by real input.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/header_support.h"
#include "tests/support/MessageSequence.h"
#include "tests/support/Pump.h"
#include "tests/support/Xdotool.h"

namespace {

using harness::Any;
using harness::Xdo;
using headertest::ReportList;

constexpr int kRow = 5;  // a row inside the header

// Where on a column's divider the pointer goes.
enum class Spot { Divider, DragOpen };

class HeaderGuard {
public:
    explicit HeaderGuard(int hiddenColumn = -1, BOOL locked = FALSE)
    {
        if (hiddenColumn >= 0) list.Hide(hiddenColumn);
        list.Skin().m_bResizeLocked = locked;
    }

    ReportList list{{{L"Title", 300}, {L"Class", 200}, {L"Pos", 30}}};

    HWND Header() const { return list.Header(); }

    int X(int column, Spot spot) const
    {
        const int divider = list.ItemRect(column).right;
        return spot == Spot::Divider ? divider - 2 : divider + 3;
    }

    HDHITTESTINFO Hit(int x) const
    {
        HDHITTESTINFO hit{};
        hit.pt = {x, kRow};
        SendMessageW(Header(), HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        return hit;
    }

    void Send(UINT message, WPARAM keys, int x) const { SendMessageW(Header(), message, keys, MAKELPARAM(x, kRow)); }

    // The real pointer at x, the mouse reported there, then the cursor asked
    // for; answers whether the arrow set beforehand stayed.
    bool CursorStays(int x, LRESULT* answer = nullptr) const
    {
        POINT screen{x, kRow};
        ClientToScreen(Header(), &screen);
        SetCursorPos(screen.x, screen.y);
        Send(WM_MOUSEMOVE, 0, x);
        HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        SetCursor(arrow);
        LRESULT result = SendMessageW(Header(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Header()),
                                      MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (answer) *answer = result;
        return GetCursor() == arrow;
    }

    // Press at `from`, move to `to`, release; answers the column's width.
    int Drag(int column, int from, int to)
    {
        Send(WM_MOUSEMOVE, 0, from);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, from);
        Send(WM_MOUSEMOVE, MK_LBUTTON, to);
        Send(WM_LBUTTONUP, 0, to);
        return list.Width(column);
    }
};

struct DragCase {
    const char* name;
    int hidden;       // -1: none
    BOOL locked;
    int column;       // whose divider
    Spot spot;
    UINT hitFlags;    // what Wine's hit test reports there
    bool resizes;
};

const DragCase kDrags[] = {
    {"hidden column 2, its drag-open zone", 2, FALSE, 2, Spot::DragOpen, HHT_ONDIVOPEN, false},
    {"hidden column 2, divider of column 1", 2, FALSE, 1, Spot::Divider, HHT_ONDIVIDER, true},
    {"hidden column 2, divider of column 0", 2, FALSE, 0, Spot::Divider, HHT_ONDIVIDER, true},
    {"hidden column 0, its drag-open zone", 0, FALSE, 0, Spot::DragOpen, HHT_ONDIVOPEN, true},
    {"nothing hidden, divider of column 2", -1, FALSE, 2, Spot::Divider, HHT_ONDIVIDER, true},
    {"locked, divider of column 0", -1, TRUE, 0, Spot::Divider, HHT_ONDIVIDER, false},
    {"locked, divider of column 1", -1, TRUE, 1, Spot::Divider, HHT_ONDIVIDER, false},
    {"locked, hidden column 2, its drag-open zone", 2, TRUE, 2, Spot::DragOpen, HHT_ONDIVOPEN, false},
};

TEST(HeaderDividerGuard, DragsAndCursorsPerDivider)
{
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        HeaderGuard guard(c.hidden, c.locked);
        const int x = guard.X(c.column, c.spot);
        const HDHITTESTINFO hit = guard.Hit(x);
        ASSERT_EQ(hit.iItem, c.column) << "hit test at x " << x;
        ASSERT_EQ(hit.flags, c.hitFlags) << "hit test at x " << x;

        LRESULT answer = -1;
        EXPECT_EQ(guard.CursorStays(x, &answer), !c.resizes);
        EXPECT_EQ(answer != 0, !c.resizes) << "WM_SETCURSOR answers TRUE exactly when it keeps the cursor";

        const int before = guard.list.Width(c.column);
        const int after = guard.Drag(c.column, x, x + 40);
        EXPECT_EQ(after, c.resizes ? before + 40 : before);
    }
}

// The header tells the list view of a drag, which hands it back to the
// header: one log of both shows the notification between press and release,
// and a locked header refusing it, so that no tracking ends.
TEST(HeaderDividerGuard, BeginTrackGoesToTheListBetweenPressAndRelease)
{
    for (BOOL locked : {FALSE, TRUE}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        HeaderGuard guard(-1, locked);
        harness::MessageLog log({{guard.list.List(), "list"}, {guard.Header(), "header"}},
                                harness::MessageFilter::Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NOTIFY}));
        const int x = guard.X(0, Spot::Divider);
        guard.Drag(0, x, x + 40);
        EXPECT_MESSAGES_IN_ORDER(log, {
            {"header", WM_LBUTTONDOWN},
            {"list", WM_NOTIFY, Any, Any, HDN_BEGINTRACKW},
            {"header", WM_LBUTTONUP},
        });
        EXPECT_EQ(log.CountNotify(HDN_ENDTRACKW), locked ? 0u : 1u) << log.Describe();
    }
}

TEST(HeaderDividerGuard, FlagFollowsTheMouse)
{
    const struct {
        const char* name;
        int hidden;
        int column;
        Spot spot;
        int keptStates;  // entries of m_columnStates left; -1: all
        BOOL expected;
    } cases[] = {
        {"drag-open zone of hidden column 2", 2, 2, Spot::DragOpen, -1, TRUE},
        {"divider of column 1 beside it", 2, 1, Spot::Divider, -1, FALSE},
        {"drag-open zone of hidden column 0", 0, 0, Spot::DragOpen, -1, FALSE},
        {"divider of column 2, shown", -1, 2, Spot::Divider, -1, FALSE},
        {"hidden column 2 without a state entry", 2, 2, Spot::DragOpen, 2, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeaderGuard guard(c.hidden);
        if (c.keptStates >= 0) guard.list.Skin().m_columnStates.SetSize(c.keptStates);
        guard.Send(WM_MOUSEMOVE, 0, guard.X(c.column, c.spot));
        EXPECT_EQ(guard.list.Skin().m_bOnHiddenDivider, c.expected);
        // Away from every divider the flag clears again.
        guard.Send(WM_MOUSEMOVE, 0, 150);
        EXPECT_FALSE(guard.list.Skin().m_bOnHiddenDivider);
    }
}

// The cursor is asked for before the move is reported: entering the zone in
// one step must not show the split cursor either.
TEST(HeaderDividerGuard, CursorRequestBeforeTheMoveIsGuarded)
{
    HeaderGuard guard(2);
    guard.Send(WM_MOUSEMOVE, 0, 150);
    const int x = guard.X(2, Spot::DragOpen);
    POINT screen{x, kRow};
    ClientToScreen(guard.Header(), &screen);
    SetCursorPos(screen.x, screen.y);
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    SetCursor(arrow);
    EXPECT_TRUE(SendMessageW(guard.Header(), WM_SETCURSOR, reinterpret_cast<WPARAM>(guard.Header()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(GetCursor(), arrow);
}

// The same with the X server's pointer and buttons: Wine's own ordering of
// cursor requests, moves, capture and tracking.
TEST(HeaderDividerGuard, RealDragStopsAtTheHiddenColumn)
{
    HeaderGuard guard(2);
    auto screen = [&](int x) {
        POINT p{x, kRow};
        ClientToScreen(guard.Header(), &p);
        return std::to_string(p.x) + " " + std::to_string(p.y);
    };
    const int zone = guard.X(2, Spot::DragOpen);
    const int divider = guard.X(1, Spot::Divider);
    const int width1 = guard.list.Width(1);

    ASSERT_EQ(Xdo("mousemove " + screen(zone + 40)), 0);
    ASSERT_EQ(Xdo("mousemove " + screen(zone)), 0);
    ASSERT_TRUE(harness::WaitFor([&] { return guard.list.Skin().m_bOnHiddenDivider == TRUE; }));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW)) << "no split cursor over the hidden column";
    ASSERT_EQ(Xdo("mousedown 1 mousemove " + screen(zone + 40) + " mouseup 1"), 0);

    ASSERT_EQ(Xdo("mousemove " + screen(divider) + " mousedown 1 mousemove " +
                                  screen(divider + 40) + " mouseup 1"), 0);
    EXPECT_TRUE(harness::WaitFor([&] { return guard.list.Width(1) == width1 + 40; }))
        << "column 1 is " << guard.list.Width(1);
    EXPECT_EQ(guard.list.Width(2), 0);
    ASSERT_EQ(Xdo("mousemove 1200 1000"), 0);
}

}  // namespace
