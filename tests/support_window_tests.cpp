// Tests of the harness itself, part 2: the message log and its expected
// tables, the message pump, pixels, and real input through xdotool.
#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/support/MessageLog.h"
#include "tests/support/MessageSequence.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/Xdotool.h"

namespace {

using harness::Any;
using harness::MessageFilter;
using harness::MessageLog;
using harness::Optional;
using harness::TestWindow;

// Exercises the harness's window-side helpers against real windows. MessageLog records what one or
// more windows receive; EXPECT_MESSAGES compares that record with a whole table, and
// EXPECT_MESSAGES_IN_ORDER matches a table as a subsequence. The tests also cover the pump and
// WaitFor, reading painted pixels by three routes, and Xdotool, which drives the host's real
// pointer and keyboard. Table entries give, in order, a message, its wParam and lParam, a
// notification code and an Optional flag, and fields left out match anything. Several checks are
// wrapped in EXPECT_NONFATAL_FAILURE, so the failure text itself is what is tested.
constexpr UINT WM_PROBE = WM_USER + 1;
constexpr UINT WM_PROBE_POSTED = WM_USER + 2;

class MessageLogTest : public testing::Test {
protected:
    // Members are built in declaration order, so the window exists before the log that attaches to
    // it. Reordering the two would hand the log a window not yet constructed.
    TestWindow window{L"log target"};
    MessageLog log{window, "target"};
};

TEST_F(MessageLogTest, RecordsSentAndPostedMessagesInOrder)
{
    // The expected entry leaves lParam out, because the string pointer differs from run to run.
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"new title"));
    SendMessageW(window, WM_PROBE, 5, 7);
    // The posted message reaches the window only through the pump, so PumpMessages must run before
    // the check. The -1 checks that the negative lParam is compared as sent.
    PostMessageW(window, WM_PROBE_POSTED, 1, -1);
    harness::PumpMessages(50);

    EXPECT_MESSAGES(log, {
        {WM_SETTEXT, 0},
        {WM_PROBE, 5, 7},
        {WM_PROBE_POSTED, 1, -1},
    });
}

TEST_F(MessageLogTest, MismatchIsReportedWithBothSides)
{
    SendMessageW(window, WM_PROBE, 5, 7);
    SendMessageW(window, WM_PROBE, 5, 8);

    // Only the second lParam differs (8 logged, 9 expected), and the report names the first
    // difference.
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES(log, {{WM_PROBE, 5, 7}, {WM_PROBE, 5, 9}}), "first difference");
    // With a table shorter than the log, the surplus entry is reported: a WM_USER code as an
    // offset, wParam in decimal and lParam in hex.
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES(log, {{WM_PROBE}}), "WM_USER+1 w=5 l=0x8");  // one too many
    // With a table longer than the log, the report names the expected message that never came.
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES(log, {{WM_PROBE}, {WM_PROBE}, {WM_CLOSE}}), "WM_CLOSE");
}

TEST_F(MessageLogTest, OptionalEntriesAndInOrderMatching)
{
    SendMessageW(window, WM_PROBE, 1, 0);
    SendMessageW(window, WM_PROBE_POSTED, 2, 0);
    SendMessageW(window, WM_PROBE, 3, 0);

    // The optional WM_NULL entry matches nothing and is skipped. The trailing optional entry takes
    // the third message.
    EXPECT_MESSAGES(log, {
        {WM_PROBE, 1},
        {WM_NULL, Any, Any, Any, Optional},
        {WM_PROBE_POSTED},
        {WM_PROBE, Any, Any, Any, Optional},  // an optional entry that is there
    });
    // An optional entry that could take the message a later one needs.
    EXPECT_MESSAGES(log, {{WM_PROBE, Any, Any, Any, Optional}, {WM_PROBE, 1}, {WM_PROBE_POSTED}, {WM_PROBE, 3}});
    // In-order matching skips messages the table leaves out (the WM_PROBE_POSTED between), but the
    // order still counts, as the next line shows.
    EXPECT_MESSAGES_IN_ORDER(log, {{WM_PROBE, 1}, {WM_PROBE, 3}});
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES_IN_ORDER(log, {{WM_PROBE, 3}, {WM_PROBE, 1}}), "first difference");
}

TEST_F(MessageLogTest, DefaultFilterDropsPaintNoise)
{
    // A second log on the same window, with no filter, sees the same traffic as the default log.
    MessageLog everything(window, "everything", MessageFilter::Everything());
    InvalidateRect(window, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT directly when the update region is not empty, so it is logged
    // without pumping.
    UpdateWindow(window);
    GetWindowTextLengthW(window);

    // The default filter drops WM_PAINT and WM_GETTEXTLENGTH, which the unfiltered log shows did
    // arrive.
    EXPECT_EQ(log.Count(WM_PAINT), 0u);
    EXPECT_EQ(log.Count(WM_GETTEXTLENGTH), 0u);
    EXPECT_EQ(everything.Count(WM_PAINT), 1u);
    EXPECT_EQ(everything.Count(WM_GETTEXTLENGTH), 1u);
}

TEST_F(MessageLogTest, OnlyFilterKeepsTheNamedMessages)
{
    // Filter() gives access to the filter in place, so assigning it changes what is recorded from
    // then on.
    log.Filter() = MessageFilter::Only({WM_PROBE});
    SendMessageW(window, WM_PROBE_POSTED, 0, 0);
    SendMessageW(window, WM_PROBE, 0, 0);
    EXPECT_MESSAGES(log, {{WM_PROBE}});
}

TEST(MessageLogControls, NotificationsOfARealButtonAndAListViewReachTheParentLog)
{
    TestWindow parent{L"parent"};
    MessageLog parentLog(parent, "parent");
    // The child ids 1001 and 1151 are what the parent's notifications carry, and the expected
    // table below checks them.
    HWND button = CreateWindowExW(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                                  parent, reinterpret_cast<HMENU>(1001), GetModuleHandleW(nullptr), nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 40, 300, 200, parent,
                                reinterpret_cast<HMENU>(1151), GetModuleHandleW(nullptr), nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 100;
    column.pszText = const_cast<wchar_t*>(L"Title");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // BM_CLICK makes a button receive WM_LBUTTONDOWN and WM_LBUTTONUP and send BN_CLICKED to its
    // parent, so each log has its own part to check.
    MessageLog buttonLog(button, "button");
    // Clearing after setup drops the traffic from creating the controls and inserting the column,
    // so only the two actions below are compared.
    parentLog.Clear();
    parentLog.Filter() = MessageFilter::Only({WM_COMMAND, WM_NOTIFY});

    SendMessageW(button, BM_CLICK, 0, 0);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<wchar_t*>(L"row");
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));

    EXPECT_MESSAGES_IN_ORDER(buttonLog, {{WM_LBUTTONDOWN}, {WM_LBUTTONUP}});
    // The fourth field is the notification code: for WM_COMMAND it agrees with wParam's high word
    // (BN_CLICKED), and for WM_NOTIFY it is the list view's LVN_INSERTITEM.
    EXPECT_MESSAGES(parentLog, {
        {WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), Any, BN_CLICKED},
        {WM_NOTIFY, 1151, Any, LVN_INSERTITEM},
    });
    // The entry keeps idFrom as a value that can still be read after the notification's structure
    // is gone.
    EXPECT_EQ(parentLog.Messages().back().idFrom, 1151u);
    DestroyWindow(list);
    DestroyWindow(button);
}

// A parent and its control in one log: what the parent does while it
// handles a notification (here, tell the control, as a reflecting parent
// does) comes between the notification and whatever follows it.
TEST(MessageLogCombined, ParentAndControlInterleaveInArrivalOrder)
{
    HWND control = nullptr;
    // The handler captures control by reference. Control is assigned after the parent exists, and
    // WM_NOTIFY only arrives later, so the nested send goes to the real control.
    TestWindow parent{L"parent", {50, 50, 350, 250}, false, [&](HWND, UINT message, WPARAM, LPARAM) {
        if (message == WM_NOTIFY)
            SendMessageW(control, WM_PROBE, 2, 0);
        return std::optional<LRESULT>{};
    }};
    control = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, parent, reinterpret_cast<HMENU>(7),
                              GetModuleHandleW(nullptr), nullptr);
    // One log over two windows tags each entry with its window's name, and the log's name joins
    // the two with "+".
    MessageLog log({{parent, "parent"}, {control, "control"}});

    SendMessageW(control, WM_PROBE, 1, 0);
    // The NMHDR's idFrom of 7 matches the wParam sent, as a real control would send it.
    NMHDR note{control, 7, NM_CLICK};
    SendMessageW(parent, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&note));
    SendMessageW(control, WM_PROBE, 3, 0);

    EXPECT_EQ(log.Name(), "parent+control");
    // The probe with wParam 2 is sent from inside the parent's WM_NOTIFY handling, so it is logged
    // after the notification and before the probe with wParam 3.
    EXPECT_MESSAGES(log, {
        {"control", WM_PROBE, 1},
        {"parent", WM_NOTIFY, 7, Any, NM_CLICK},
        {"control", WM_PROBE, 2},
        {"control", WM_PROBE, 3},
    });
    // Failure text puts the window's name before the message, so a message expected from the wrong
    // window is reported as "control: WM_NOTIFY".
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES_IN_ORDER(log, {{"control", WM_NOTIFY}}), "control: WM_NOTIFY");
    EXPECT_NONFATAL_FAILURE(EXPECT_MESSAGES_IN_ORDER(log, {{"control", WM_PROBE, 2}, {"parent", WM_NOTIFY}}),
                            "parent: WM_NOTIFY");
}

TEST(MessageLogLifetime, WindowDestroyedFirstEndsTheLogWithNcDestroy)
{
    // The window is held by unique_ptr so it can be destroyed while the log lives on.
    auto window = std::make_unique<TestWindow>(L"doomed");
    MessageLog log(*window, "doomed");
    window.reset();

    // The log notices its window's destruction: Window() becomes null and WM_NCDESTROY is the last
    // entry recorded.
    EXPECT_EQ(log.Window(), nullptr);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back().message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(log.Count(WM_DESTROY), 1u);
}

TEST(MessageLogLifetime, LogDestroyedFirstLeavesTheWindowWorking)
{
    TestWindow window{L"outlives its log"};
    {
        // The log goes at the end of this inner scope. SetWindowTextW below then checks that
        // detaching it leaves the window's own handling working.
        MessageLog log(window, "short");
        SendMessageW(window, WM_PROBE, 0, 0);
        EXPECT_EQ(log.Count(WM_PROBE), 1u);
    }
    EXPECT_TRUE(SetWindowTextW(window, L"still answers"));
}

TEST(Pump, WaitForSeesAPostedMessageHandled)
{
    bool handled = false;
    TestWindow window{L"pump", {100, 100, 300, 200}, false,
                      [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                          // The OR keeps the flag set once the message has been seen, so later
                          // messages cannot clear it.
                          handled = handled || message == WM_PROBE_POSTED;
                          return std::nullopt;
                      }};
    PostMessageW(window, WM_PROBE_POSTED, 0, 0);
    // Nothing else on this thread pumps messages, so WaitFor must dispatch them while it polls, or
    // the posted message would never be handled.
    EXPECT_TRUE(harness::WaitFor([&] { return handled; }, 2000));
    // A predicate that never holds makes WaitFor return false once its 20 ms are up.
    EXPECT_FALSE(harness::WaitFor([] { return false; }, 20));
}

// Paints its left half red and its right half blue, on screen and when printed.
std::optional<LRESULT> PaintHalves(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    // WM_PRINTCLIENT is handled as well, so captures that print the window see the same halves as
    // the screen.
    if (message != WM_PAINT && message != WM_PRINTCLIENT)
        return std::nullopt;
    PAINTSTRUCT paint{};
    // WM_PRINTCLIENT supplies its DC in wParam. Only WM_PAINT needs BeginPaint and EndPaint, which
    // also validate the update region.
    HDC dc = message == WM_PAINT ? BeginPaint(window, &paint) : reinterpret_cast<HDC>(wParam);
    RECT client{};
    GetClientRect(window, &client);
    RECT left = client, right = client;
    // For a client area 300 wide the split falls at 150. FillRect leaves out each rectangle's
    // right edge, so red covers columns 0 to 149 and blue covers 150 to 299.
    left.right = right.left = client.right / 2;
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &left, red);
    FillRect(dc, &right, blue);
    // Both brushes are deleted on every paint, since they are created anew each time.
    DeleteObject(red);
    DeleteObject(blue);
    if (message == WM_PAINT)
        EndPaint(window, &paint);
    return 0;
}

class PixelTest : public testing::TestWithParam<harness::PixelSource> {};

TEST_P(PixelTest, ReadsWhatTheWindowPaints)
{
    // A WS_POPUP window has no frame, so the client area is the whole 300 by 200 rectangle given.
    TestWindow window{L"pixels", {50, 50, 350, 250}, true, PaintHalves, WS_POPUP};
    // Pumping lets the first WM_PAINT run before the Screen source reads the display.
    harness::PumpMessages(50);

    const harness::Capture capture = harness::CaptureClient(window, GetParam());
    ASSERT_EQ(capture.Width(), 300);
    ASSERT_EQ(capture.Height(), 200);
    EXPECT_EQ(capture.At(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(capture.At(290, 190), RGB(0, 0, 255));
    // Red fills the left 150 of 300 columns on all 200 rows: 30000 pixels.
    EXPECT_EQ(capture.Count(RGB(255, 0, 0), RECT{0, 0, 300, 200}), 150 * 200);
    // Column 300 lies just outside the capture, and At reports CLR_INVALID there instead of
    // failing.
    EXPECT_EQ(capture.At(300, 0), CLR_INVALID);
}

INSTANTIATE_TEST_SUITE_P(Sources, PixelTest,
                         testing::Values(harness::PixelSource::PrintWindow, harness::PixelSource::PrintClient,
                                         harness::PixelSource::Screen));

TEST(Pixels, ReadPixelOfAMemoryDC)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    // The previous bitmap is kept so it can be selected back in before the new one is deleted, as
    // GDI requires for a bitmap still selected into a DC.
    HGDIOBJ previous = SelectObject(dc, bitmap);
    SetPixel(dc, 2, 1, RGB(1, 2, 3));

    // The direct read and the capture of the same memory DC must agree on the pixel set at (2, 1).
    EXPECT_EQ(harness::ReadPixel(dc, 2, 1), RGB(1, 2, 3));
    EXPECT_EQ(harness::CaptureDC(dc, 4, 4).At(2, 1), RGB(1, 2, 3));

    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

struct PointCase {
    int x;
    int y;
};

class XdotoolPointerTest : public testing::TestWithParam<PointCase> {};

TEST_P(XdotoolPointerTest, MovesThePointerWineSees)
{
    const PointCase p = GetParam();
    // Each argument is passed as its own element, and a nonzero exit prints xdotool's output.
    const harness::XdotoolResult result = harness::Xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y)});
    ASSERT_EQ(result.exitCode, 0) << result.output;

    POINT cursor{};
    // The move reaches the program asynchronously, so this polls with WaitFor's default limit. The
    // result is not checked here; the expectations below report the last position read.
    harness::WaitFor([&] {
        GetCursorPos(&cursor);
        return cursor.x == p.x && cursor.y == p.y;
    });
    EXPECT_EQ(cursor.x, p.x);
    EXPECT_EQ(cursor.y, p.y);
    EXPECT_EQ(harness::Xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)}).exitCode, 0)
        << "a synchronous move to where the pointer is";
    const std::string location = harness::Xdotool("getmouselocation").output;
    // rfind with position 0 tests for a prefix. The trailing space keeps, for example, "y:30" from
    // matching a location of "y:300".
    EXPECT_EQ(location.rfind("x:" + std::to_string(p.x) + " y:" + std::to_string(p.y) + " ", 0), 0u) << location;
}

INSTANTIATE_TEST_SUITE_P(Points, XdotoolPointerTest,
                         testing::Values(PointCase{200, 300}, PointCase{0, 0}, PointCase{1279, 1023},
                                         PointCase{640, 17}));

TEST(Xdotool, ReportsFailureAndOutput)
{
    const harness::XdotoolResult result = harness::Xdotool("no-such-command");
    // The output must name the bad command, so what xdotool prints on failure is captured, not
    // lost.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("no-such-command"), std::string::npos) << result.output;
}

TEST(Xdotool, HostTimeLimitEndsAStuckCommand)
{
    // The second argument is a time limit in milliseconds; 124 is the exit status reported when
    // the host's limit ends the command.
    const harness::XdotoolResult result = harness::Xdotool({"sleep", "30"}, 1000);
    EXPECT_EQ(result.exitCode, 124);
}

TEST(Xdotool, ArgumentsWithSpacesAndQuotesArriveWhole)
{
    const harness::XdotoolResult result = harness::Xdotool({"search", "--name", "no \"such\" window \\ here"});
    // An exit status of 1 with empty output means the search ran and found nothing, so the quotes
    // and backslash were not mangled into a usage error.
    EXPECT_EQ(result.exitCode, 1);  // nothing found, and no complaint about the arguments
    EXPECT_EQ(result.output, "");
}

TEST(Xdotool, KeysGoToTheWindowUnderThePointer)
{
    TestWindow window{L"typed into", {200, 200, 500, 400}};
    MessageLog log(window, "typed", MessageFilter::Only({WM_CHAR}));
    // Keys go to the window under the pointer, so the pointer is moved to client point (100, 80)
    // before typing.
    ASSERT_TRUE(harness::MovePointerTo(window, {100, 80}));

    ASSERT_EQ(harness::Xdotool("key q").exitCode, 0);
    EXPECT_TRUE(harness::WaitFor([&] { return log.Count(WM_CHAR) > 0; }, 3000));
    // With only WM_CHAR kept by the filter, the log must hold exactly one character message, for
    // 'q'.
    EXPECT_MESSAGES(log, {{WM_CHAR, 'q'}});
}

TEST(Xdotool, ScreenPointOfAClientPoint)
{
    TestWindow window{L"popup", {120, 130, 320, 330}, true, {}, WS_POPUP};
    // The popup has no frame, so client (5, 6) maps to (120 + 5, 130 + 6) = (125, 136).
    const POINT screen = harness::ScreenPointOf(window, {5, 6});
    EXPECT_EQ(screen.x, 125);
    EXPECT_EQ(screen.y, 136);
}

}  // namespace
