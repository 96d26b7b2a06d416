// The main dialog's window as it is on screen: its controls from template
// 262, its title, the caption buttons' places, and the frame pieces and title
// read back as pixels.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/SkinFrame.h"
#include "tests/program_under_test.h"
#include "framework/Dc.h"
#include "tests/dialog_driver.h"
#include "tests/res_dialog_template.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/Xdotool.h"

namespace {

using harness::CaptureBitmap;
using harness::CaptureClient;
using harness::CountDifferences;
constexpr auto kOnScreen = harness::PixelSource::Screen;

using dialogtest::RepaintAll;

// Runs the dialog, hands it to `inspect` once it is up, then closes it.
void Inspect(const std::function<void(CQuellanDlg&)>& inspect)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    dialogtest::RunDialog(dialog, {inspect, [](CQuellanDlg& d) { dialogtest::Click(d, IDC_CLOSE); }});
}

class DialogSkinTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application's start-up sets these colours before the dialog runs.
        dialogtest::App().SetDialogBkColor(kDialogBackColor, kDialogTextColor);
        SetCursorPos(0, 0);
    }
};

CRect ClientRectOf(HWND child, HWND parent)
{
    CRect rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The stacking order is the Tab order, set at start-up (the keys' tests
// walk it); the template's controls are all there, whatever their order.
TEST_F(DialogSkinTest, HasEveryControlOfItsTemplateAndItsTitle)
{
    const auto dialogTemplate = ReadDialogTemplate(GetModuleHandleW(nullptr), IDD_QUELLAN_DIALOG);
    ASSERT_TRUE(dialogTemplate);
    ASSERT_EQ(dialogTemplate->controls.size(), 23u);
    Inspect([&](CQuellanDlg& d) {
        wchar_t title[64] = {};
        GetWindowTextW(d, title, 64);
        EXPECT_STREQ(title, L"Shortcut Key Setting");
        std::vector<HWND> children;
        for (HWND child = GetWindow(d, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        for (const TemplateControl& control : dialogTemplate->controls) {
            SCOPED_TRACE(testing::Message() << "control " << control.id << " " << testing::PrintToString(control.className));
            const auto found = std::find_if(children.begin(), children.end(), [&](HWND child) {
                return GetDlgCtrlID(child) == control.id && _wcsicmp(ClassOf(child).c_str(), control.className.c_str()) == 0;
            });
            ASSERT_NE(found, children.end()) << "no such child";
            if (control.id != -1) {
                EXPECT_EQ(GetDlgItem(d, control.id), *found);
            }
            children.erase(found);
        }
    });
}

TEST_F(DialogSkinTest, IsCentredOnTheScreen)
{
    Inspect([](CQuellanDlg& d) {
        CRect window, screen;
        GetWindowRect(d, &window);
        GetWindowRect(GetDesktopWindow(), &screen);
        EXPECT_NEAR(window.left + window.right, screen.left + screen.right, 1);
        EXPECT_NEAR(window.top + window.bottom, screen.top + screen.bottom, 1);
    });
}

TEST_F(DialogSkinTest, CaptionButtonsSitAtTheRightEndOfTheCaption)
{
    Inspect([](CQuellanDlg& d) {
        CRect client;
        GetClientRect(d, &client);
        const int w = client.Width();
        EXPECT_EQ(ClientRectOf(GetDlgItem(d, IDC_CLOSE), d), CRect(w - 25, 0, w, 21));
        EXPECT_EQ(ClientRectOf(GetDlgItem(d, IDC_HELP_BUTTON), d), CRect(w - 42, 0, w - 25, 21));
        // Sized to their faces, which they show unstretched.
        RepaintAll(d);
        const harness::Capture picture = CaptureClient(d, kOnScreen);
        std::string first;
        EXPECT_EQ(CountDifferences(picture.Part(w - 25, 0, 25, 21), CaptureBitmap(IDB_CLOSE_NORMAL), &first), 0)
            << first;
        EXPECT_EQ(CountDifferences(picture.Part(w - 42, 0, 17, 21), CaptureBitmap(IDB_HELP_NORMAL), &first), 0)
            << first;
    });
}

struct Piece {
    const char* name;
    UINT id;
    CRect rect;
};

std::vector<Piece> FramePieces(int w, int h)
{
    return {
        {"caption, left end", IDB_FRAME_CAPTION_LEFT, {0, 0, 3, 21}},
        {"caption strip", IDB_FRAME_CAPTION, {3, 0, w - 25, 21}},
        {"bottom-left corner", IDB_FRAME_BOTTOM_LEFT, {0, h - 5, 5, h}},
        {"bottom edge", IDB_FRAME_BOTTOM, {5, h - 5, w - 5, h}},
        {"bottom-right corner", IDB_FRAME_BOTTOM_RIGHT, {w - 5, h - 5, w, h}},
        {"left edge", IDB_FRAME_LEFT, {0, 21, 3, h - 5}},
        {"right edge", IDB_FRAME_RIGHT, {w - 3, 21, w, h - 5}},
    };
}

// With the title empty and the caption buttons hidden, the frame is all there
// is at the dialog's edges: each piece fills its rectangle exactly, and the
// background shows right beside it, in the top-right corner too.
TEST_F(DialogSkinTest, FramePiecesCoverExactlyTheirRectangles)
{
    Inspect([](CQuellanDlg& d) {
        d.SetWindowText(L"");
        ShowWindow(GetDlgItem(d, IDC_CLOSE), SW_HIDE);
        ShowWindow(GetDlgItem(d, IDC_HELP_BUTTON), SW_HIDE);
        RepaintAll(d);
        const harness::Capture picture = CaptureClient(d, kOnScreen);
        const int w = picture.Width(), h = picture.Height();
        ASSERT_GT(w, 100);
        ASSERT_GT(h, 100);
        for (const Piece& piece : FramePieces(w, h)) {
            const CRect& r = piece.rect;
            std::string first;
            EXPECT_EQ(CountDifferences(picture.Part(r.left, r.top, r.Width(), r.Height()),
                                       CaptureBitmap(piece.id, r.Width(), r.Height()), &first),
                      0)
                << piece.name << ": " << first;
        }
        struct Strip {
            const char* name;
            CRect rect;
        };
        const Strip background[] = {
            {"top-right corner left to the Close button", {w - 25, 0, w, 21}},
            {"row under the caption", {3, 21, w - 3, 22}},
            {"column right of the left edge", {3, 21, 4, h - 5}},
            {"column left of the right edge", {w - 4, 21, w - 3, h - 5}},
            {"row above the bottom edge", {3, h - 6, w - 3, h - 5}},
        };
        for (const Strip& strip : background) {
            const CRect& r = strip.rect;
            EXPECT_EQ(picture.Part(r.left, r.top, r.Width(), r.Height()).Count(kDialogBackColor),
                      r.Width() * r.Height())
                << strip.name;
        }
    });
}

// The caption font as the dialog paints it, measured.
SIZE TitleExtent(const std::wstring& title)
{
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, L"Verdana");
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CSelectObject selected(dc, font.GetSafeHandle());
    SIZE size{};
    GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &size);
    return size;
}

struct WhiteArea {
    int count = 0;
    CRect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
};

// White pixels of the caption left of the Help button.
WhiteArea CaptionWhite(HWND dialog)
{
    const harness::Capture picture = CaptureClient(dialog, kOnScreen);
    WhiteArea white;
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < picture.Width() - 42; ++x) {
            if (picture.At(x, y) != RGB(255, 255, 255)) continue;
            ++white.count;
            white.bounds.left = std::min<LONG>(white.bounds.left, x);
            white.bounds.top = std::min<LONG>(white.bounds.top, y);
            white.bounds.right = std::max<LONG>(white.bounds.right, x + 1);
            white.bounds.bottom = std::max<LONG>(white.bounds.bottom, y + 1);
        }
    }
    return white;
}

TEST_F(DialogSkinTest, TitleIsTheWindowTextInWhiteAndFollowsItAfterARepaint)
{
    Inspect([](CQuellanDlg& d) {
        // The strip itself has no white.
        EXPECT_EQ(CaptureBitmap(IDB_FRAME_CAPTION).Count(RGB(255, 255, 255)), 0);
        RepaintAll(d);
        const WhiteArea full = CaptionWhite(d);
        const SIZE fullExtent = TitleExtent(L"Shortcut Key Setting");
        ASSERT_GT(full.count, 50);
        EXPECT_GE(full.bounds.left, 10);
        EXPECT_GE(full.bounds.top, 5);
        EXPECT_LE(full.bounds.right, 10 + fullExtent.cx);
        EXPECT_LE(full.bounds.bottom, 5 + fullExtent.cy);
        EXPECT_GT(full.bounds.right, 10 + fullExtent.cx / 2) << "the whole title is drawn";

        d.SetWindowText(L"Ab");
        const WhiteArea before = CaptionWhite(d);
        EXPECT_EQ(before.count, full.count) << "nothing changes before the repaint";
        RepaintAll(d);
        const WhiteArea shorter = CaptionWhite(d);
        const SIZE shortExtent = TitleExtent(L"Ab");
        EXPECT_GT(shorter.count, 0);
        EXPECT_LT(shorter.count, full.count);
        EXPECT_GE(shorter.bounds.left, 10);
        EXPECT_LE(shorter.bounds.right, 10 + shortExtent.cx);
    });
}

struct Press {
    const char* where;
    std::function<POINT(CQuellanDlg&)> point;  // client coordinates
    bool moves;
};

POINT CentreOf(CQuellanDlg& d, HWND child)
{
    const CRect rect = ClientRectOf(child, d);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool InMoveLoop(DWORD thread)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(thread, &info) && (info.flags & GUI_INMOVESIZE);
}

// Presses the left button at `from` and, once the GUI thread runs the
// system's move loop (or has clearly not started one), drags to `to` and
// releases. The move loop runs modally inside this thread's message pump,
// so the input comes from another thread while this one pumps; answers
// whether the loop ran.
bool PressDragRelease(POINT from, POINT to)
{
    const DWORD guiThread = GetCurrentThreadId();
    std::atomic<bool> moved{false}, done{false};
    std::thread input([&] {
        const auto down = harness::Xdotool({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y),
                                            "mousedown", "1"});
        // Enough for the pressed button's messages to be handled.
        for (int i = 0; i < 100 && !moved && down.exitCode == 0; ++i) {
            moved = InMoveLoop(guiThread);
            if (!moved) Sleep(10);
        }
        harness::Xdotool({"mousemove", "--sync", std::to_string(to.x), std::to_string(to.y), "mouseup", "1"});
        done = true;
    });
    harness::PumpMessages(30000, [&] { return done.load(); });
    input.join();
    harness::PumpMessages(50);
    return moved;
}

// Real presses and drags on the display: the dialog's own surface drags the
// window as a caption would; controls that take the mouse keep it.
TEST_F(DialogSkinTest, DraggingItsSurfaceMovesTheWindowButNotDraggingItsControls)
{
    const Press presses[] = {
        {"caption strip", [](CQuellanDlg&) { return POINT{150, 10}; }, true},
        {"left edge", [](CQuellanDlg& d) { CRect c; GetClientRect(d, &c); return POINT{1, c.bottom / 2}; }, true},
        {"empty background", [](CQuellanDlg& d) { CRect c; GetClientRect(d, &c); return POINT{6, c.bottom / 2}; }, true},
        {"static text",
         [](CQuellanDlg& d) { return CentreOf(d, FindWindowExW(d, nullptr, L"Static", L"Visible Windows")); }, true},
        {"visible list", [](CQuellanDlg& d) { return CentreOf(d, GetDlgItem(d, IDC_LIST_VISIBLE)); }, false},
        {"hot-key field", [](CQuellanDlg& d) { return CentreOf(d, GetDlgItem(d, IDC_HOTKEY_GROUP)); }, false},
    };
    constexpr int kDx = 40, kDy = 30;
    Inspect([&](CQuellanDlg& d) {
        for (const Press& press : presses) {
            SCOPED_TRACE(press.where);
            CRect before;
            GetWindowRect(d, &before);
            const POINT from = harness::ScreenPointOf(d, press.point(d));
            EXPECT_EQ(PressDragRelease(from, {from.x + kDx, from.y + kDy}), press.moves) << "the system's move loop ran";
            CRect after;
            GetWindowRect(d, &after);
            EXPECT_EQ(after.left - before.left, press.moves ? kDx : 0);
            EXPECT_EQ(after.top - before.top, press.moves ? kDy : 0);
        }
    });
}

}  // namespace
