// The skin at the DPI its window is shown at: which drawing a DPI takes, the
// drawings the program carries, the scroll bars' layout at every scale, the
// dialog after WM_DPICHANGED (which Wine never sends: sent here), and, run
// in a Wine prefix set to 144 DPI (tests/dpi/run-at-144.sh), the dialog's
// size and its skin read back as pixels against the 150 % drawing.
#include <windows.h>

#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Dpi.h"
#include "tests/program_under_test.h"
#include "controls/DpiLayout.h"
#include "controls/ScrollBarAxis.h"
#include "dialog/SkinFrame.h"
#include "framework/Dc.h"
#include "tests/dialog_driver.h"
#include "tests/support/Pixels.h"

// Rectangles in a failure message as their corners.
void PrintTo(const CRect& r, std::ostream* out)
{
    *out << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
}

void PrintTo(const LayoutBox& b, std::ostream* out)
{
    *out << "(" << b.left << ", " << b.top << ") - (" << b.right << ", " << b.bottom << ")";
}

namespace {

using harness::CaptureBitmap;
using harness::CaptureClient;
using harness::CountDifferences;
constexpr auto kOnScreen = harness::PixelSource::Screen;

// Where the 96-DPI run leaves the dialog's size for the 144-DPI run.
constexpr const char* kBaselineFile = "dpi-baseline.txt";

// ---- which drawing, which size --------------------------------------------

struct ScaleCase {
    UINT dpi;
    int drawing;  // percent
    int twelve;   // 12 layout pixels at that DPI
};

TEST(DpiRules, EachDpiTakesTheNearestDrawingAndRoundsLengthsToTheNearestPixel)
{
    const ScaleCase cases[] = {
        {72, 100, 9},    {96, 100, 12},  {100, 100, 13}, {108, 125, 14},  // 112.5 %: a tie takes the larger
        {120, 125, 15},  {132, 150, 17}, {144, 150, 18}, {156, 175, 20},  // 162.5 %: a tie again
        {168, 175, 21},  {192, 200, 24}, {240, 200, 30}, {288, 200, 36},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI");
        EXPECT_EQ(SkinScaleFor(c.dpi), c.drawing);
        EXPECT_EQ(ScaleForDpi(12, c.dpi), c.twelve);
    }
    EXPECT_EQ(ScaleForDpi(26, 120), 33) << "32.5 rounds up";
    EXPECT_EQ(SkinBitmapId(IDB_HEADER_BAND, 100), static_cast<UINT>(IDB_HEADER_BAND));
    EXPECT_EQ(SkinBitmapId(IDB_HEADER_BAND, 150), static_cast<UINT>(IDB_HEADER_BAND + 20000));
}

// The size of a bitmap resource of this executable; 0 x 0 when it has none.
BITMAP SizeOf(UINT id)
{
    const harness::Capture picture = CaptureBitmap(id);
    BITMAP info{};
    info.bmWidth = picture.Width();
    info.bmHeight = picture.Height();
    return info;
}

// Every piece at every scale is there, at the size the layout scales its
// 100 % size to: a one-pixel slice stays one pixel, and the bottom cap is the
// top cap less the track's outline.
TEST(DpiRules, TheProgramCarriesEveryPieceAtEveryScaleAtItsScaledSize)
{
    const UINT pieces[] = {
        IDB_HEADER_BAND,     IDB_HEADER_LEFT,      IDB_HEADER_RIGHT,       IDB_VSCROLL_UP,   IDB_HSCROLL_LEFT,
        IDB_HSCROLL_RIGHT,   IDB_HSCROLL_TRACK,    IDB_HSCROLL_THUMB,      IDB_VSCROLL_DOWN, IDB_VSCROLL_TRACK,
        IDB_VSCROLL_THUMB,   IDB_VSCROLL_TOP,      IDB_BUTTON_HOVER,       IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED,
        IDB_CLOSE_HOVER,     IDB_CLOSE_NORMAL,     IDB_CLOSE_PRESSED,      IDB_HELP_HOVER,   IDB_HELP_NORMAL,
        IDB_HELP_PRESSED,    IDB_FRAME_BOTTOM_LEFT, IDB_FRAME_BOTTOM,      IDB_FRAME_BOTTOM_RIGHT,
        IDB_FRAME_CAPTION,   IDB_FRAME_LEFT,       IDB_FRAME_RIGHT,        IDB_FRAME_CAPTION_LEFT,
    };
    for (int scale : kSkinScales) {
        const UINT dpi = static_cast<UINT>(kBaseDpi * scale / 100);
        for (UINT id : pieces) {
            SCOPED_TRACE(testing::Message() << "bitmap " << id << " at " << scale << " %");
            const BITMAP base = SizeOf(id);
            const BITMAP drawn = SizeOf(SkinBitmapId(id, scale));
            ASSERT_GT(base.bmWidth, 0);
            ASSERT_GT(drawn.bmWidth, 0) << "not carried";
            const auto scaled = [&](LONG v) { return v == 1 ? 1 : ScaleForDpi(v, dpi); };
            EXPECT_EQ(drawn.bmWidth, id == IDB_VSCROLL_BOTTOM ? ScaleForDpi(12, dpi) - ScaleForDpi(1, dpi)
                                                             : scaled(base.bmWidth));
            EXPECT_EQ(drawn.bmHeight, scaled(base.bmHeight));
        }
    }
}

// At every DPI the pieces of a bar follow one another without a gap or an
// overlap, the thumb overlaps each arrow by one pixel, and each stamped piece
// has the size of its drawing at an exact scale.
TEST(DpiRules, ScrollBarPiecesAbutAtEveryScale)
{
    for (UINT dpi : {96u, 110u, 120u, 144u, 168u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " DPI");
        const ScrollBarAxis v = VerticalBarAt(dpi);
        const auto p = v.Pieces();
        ASSERT_EQ(p.size(), 5u);
        EXPECT_EQ(p[0].at + p[0].length, p[1].at) << "top cap, up arrow";
        EXPECT_EQ(p[1].at + p[1].length, p[2].at) << "up arrow, track";
        EXPECT_EQ(p[3].at, p[2].at) << "the down arrow mirrors the up arrow";
        EXPECT_EQ(v.thumbMin, p[2].at - 1);
        EXPECT_EQ(v.thumbMaxFromEnd, p[3].at + v.thumbLength - 1);
        EXPECT_EQ(v.thickness, ScaleForDpi(12, dpi));
        EXPECT_EQ(p[4].crossAt + p[4].crossLength, v.thickness);

        const ScrollBarAxis h = HorizontalBarAt(dpi);
        const auto q = h.Pieces();
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(q[0].at + q[0].length, q[1].at);
        EXPECT_EQ(q[2].at, q[1].at);
        EXPECT_EQ(h.thumbMin, q[0].length - 1);
        EXPECT_EQ(h.thumbMaxFromEnd, q[2].at + h.thumbLength - 1);
        EXPECT_EQ(h.thickness, v.thickness);
        EXPECT_EQ(h.thumbLength, v.thumbLength);
    }
    const ScrollBarAxis at150 = VerticalBarAt(144);
    const int scale = SkinScaleFor(144);
    for (const AxisPiece& piece : at150.Pieces()) {
        if (piece.length == 0) continue;
        const BITMAP drawn = SizeOf(SkinBitmapId(piece.bitmap, scale));
        EXPECT_EQ(drawn.bmWidth, piece.crossLength) << piece.bitmap;
        EXPECT_EQ(drawn.bmHeight, piece.length) << piece.bitmap;
    }
}

// ---- the layout at each scale ---------------------------------------------

// The layout rounds as the system's MulDiv does (halves away from zero), so
// the pixels are those the dialog had before the layout was its own code.
TEST(DpiLayout, RatiosRoundAsMulDiv)
{
    const LayoutRatio ratios[] = {{3, 2}, {2, 3}, {5, 4}, {4, 5}, {7, 4}, {6 * 144, 9 * 96}, {17 * 144, 12 * 96}};
    for (const LayoutRatio& r : ratios)
        for (int v = -60; v <= 600; ++v)
            ASSERT_EQ(r.Of(v), MulDiv(v, static_cast<int>(r.num), static_cast<int>(r.den)))
                << v << " x " << r.num << " / " << r.den;
}

struct LayoutCase {
    const char* what;
    LayoutBox box;
    LayoutRatio x, y;
    LayoutBox scaled;
};

TEST(DpiLayout, EachEdgeIsScaledAndRoundedOnItsOwn)
{
    const LayoutCase cases[] = {
        {"even edges, exact", {0, 0, 10, 20}, {3, 2}, {3, 2}, {0, 0, 15, 30}},
        {"halves round up", {7, 7, 9, 9}, {3, 2}, {3, 2}, {11, 11, 14, 14}},
        {"negative halves round down", {-3, -1, 1, 3}, {3, 2}, {3, 2}, {-5, -2, 2, 5}},
        {"thirds, to 96 from 144", {5, 5, 11, 11}, {2, 3}, {2, 3}, {3, 3, 7, 7}},
        {"across and down apart", {12, 8, 24, 16}, {5, 4}, {17, 12}, {15, 11, 30, 23}},
        {"a box as wide as nothing", {4, 4, 4, 4}, {7, 4}, {7, 4}, {7, 7, 7, 7}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScaleLayout({c.box}, c.x, c.y), std::vector<LayoutBox>{c.scaled});
    }
}

// The layout at 96 DPI is the one created there, or the one created at
// another DPI brought to 96 once; every scale is that layout scaled once.
TEST(DpiLayout, EveryScaleIsTheLayoutAt96ScaledOnce)
{
    const std::vector<LayoutBox> created = {{5, 7, 11, 13}, {0, 1, 2, 3}, {9, 9, 17, 25}};
    const TemplateLayout at96(created, {1, 1}, {1, 1});
    EXPECT_EQ(at96.At(96), created);
    EXPECT_EQ(at96.At(144), (std::vector<LayoutBox>{{8, 11, 17, 20}, {0, 2, 3, 5}, {14, 14, 26, 38}}));
    EXPECT_EQ(at96.At(120), (std::vector<LayoutBox>{{6, 9, 14, 16}, {0, 1, 3, 4}, {11, 11, 21, 31}}));
    // Created at 144 DPI, where the font's units came out 9 x 17 for 96
    // DPI's 6 x 12.
    const TemplateLayout at144(created, {6, 9}, {12, 17});
    EXPECT_EQ(at144.AtBase(), (std::vector<LayoutBox>{{3, 5, 7, 9}, {0, 1, 1, 2}, {6, 6, 11, 18}}));
    EXPECT_EQ(at144.At(144), (std::vector<LayoutBox>{{5, 8, 11, 14}, {0, 2, 2, 3}, {9, 9, 17, 27}}));
}

// ---- the dialog ---------------------------------------------------------------

void Inspect(const std::function<void(CQuellanDlg&)>& inspect)
{
    dialogtest::App().SetDialogBkColor(kDialogBackColor, kDialogTextColor);
    SetCursorPos(0, 0);
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    dialogtest::RunDialog(dialog, {inspect, [](CQuellanDlg& d) { dialogtest::Click(d, IDC_CLOSE); }});
}

CRect ClientRectOf(HWND child, HWND parent)
{
    CRect rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int ScreenDpi()
{
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    return GetDeviceCaps(screen, LOGPIXELSY);
}

harness::Capture Drawing(UINT id, int scale)
{
    return CaptureBitmap(SkinBitmapId(id, scale));
}

// The caption buttons at the caption's right end, at `dpi`'s sizes, each
// showing its face of `scale` unstretched.
void ExpectCaptionButtons(CQuellanDlg& d, UINT dpi, int scale)
{
    CRect client;
    GetClientRect(d, &client);
    const int w = client.Width();
    const int close = ScaleForDpi(25, dpi), help = ScaleForDpi(17, dpi), height = ScaleForDpi(21, dpi);
    EXPECT_EQ(ClientRectOf(GetDlgItem(d, IDC_CLOSE), d), CRect(w - close, 0, w, height));
    EXPECT_EQ(ClientRectOf(GetDlgItem(d, IDC_HELP_BUTTON), d), CRect(w - close - help, 0, w - close, height));
    dialogtest::RepaintAll(d);
    const harness::Capture picture = CaptureClient(d, kOnScreen);
    std::string first;
    EXPECT_EQ(CountDifferences(picture.Part(w - close, 0, close, height), Drawing(IDB_CLOSE_NORMAL, scale), &first), 0)
        << "Close at " << scale << " %: " << first;
    EXPECT_EQ(CountDifferences(picture.Part(w - close - help, 0, help, height), Drawing(IDB_HELP_NORMAL, scale),
                               &first),
              0)
        << "Help at " << scale << " %: " << first;
}

// Wine never moves a window between monitors of different scales: the
// message is sent as Windows sends it, with the new DPI and the rectangle
// it suggests, and back again.
TEST(DpiChange, TheDialogTakesTheSuggestedRectangleAndRedrawsAtTheNewScale)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "runs at 96 DPI";
    Inspect([](CQuellanDlg& d) {
        CRect before, hideBefore;
        GetWindowRect(d, &before);
        hideBefore = ClientRectOf(GetDlgItem(d, IDC_HIDE), d);
        const int barBefore = ClientRectOf(d.VisibleList().m_vertBar, d).Width();
        const LONG fontBefore = [&] {
            LOGFONTW face{};
            GetObjectW(reinterpret_cast<HFONT>(d.VisibleList().SendMessage(WM_GETFONT)), sizeof face, &face);
            return face.lfHeight;
        }();
        ASSERT_EQ(barBefore, 12);

        RECT suggested{40, 30, 40 + before.Width() * 3 / 2, 30 + before.Height() * 3 / 2};
        d.SendMessage(WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
        CRect after;
        GetWindowRect(d, &after);
        EXPECT_EQ(after, CRect(suggested));
        ExpectCaptionButtons(d, 144, 150);
        const CRect hide = ClientRectOf(GetDlgItem(d, IDC_HIDE), d);
        EXPECT_NEAR(hide.Width(), hideBefore.Width() * 3 / 2, 1);
        EXPECT_NEAR(hide.left, hideBefore.left * 3 / 2, 1);
        EXPECT_EQ(ClientRectOf(d.VisibleList().m_vertBar, d).Width(), 18);
        EXPECT_EQ(ClientRectOf(d.HiddenList().m_horzBar, d).Height(), 18);
        LOGFONTW face{};
        GetObjectW(reinterpret_cast<HFONT>(d.VisibleList().SendMessage(WM_GETFONT)), sizeof face, &face);
        EXPECT_EQ(face.lfHeight, MulDiv(fontBefore, 144, 96)) << "the rows' font is made for 144 DPI";

        suggested = RECT{before.left, before.top, before.right, before.bottom};
        d.SendMessage(WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(d, &after);
        EXPECT_EQ(after, before);
        ExpectCaptionButtons(d, 96, 100);
        EXPECT_EQ(ClientRectOf(d.VisibleList().m_vertBar, d).Width(), 12);
        EXPECT_EQ(ClientRectOf(GetDlgItem(d, IDC_HIDE), d), hideBefore);
    });
}

LONG FontHeightOf(HWND window)
{
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof face, &face);
    return face.lfHeight;
}

// Every child of the dialog, by window, where it is now, the font the Hide
// button shows and the font of each list's rows.
struct Placement {
    std::map<HWND, CRect> children;
    LONG fontHeight = 0;
    LONG visibleRowsFont = 0, hiddenRowsFont = 0;
};

Placement PlacementOf(CQuellanDlg& dialog)
{
    Placement placement;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        placement.children[child] = ClientRectOf(child, dialog);
    placement.fontHeight = FontHeightOf(GetDlgItem(dialog, IDC_HIDE));
    placement.visibleRowsFont = FontHeightOf(dialog.VisibleList());
    placement.hiddenRowsFont = FontHeightOf(dialog.HiddenList());
    return placement;
}

void ExpectSamePlacement(const Placement& expected, const Placement& got)
{
    ASSERT_EQ(got.children.size(), expected.children.size());
    for (const auto& [child, rect] : expected.children) {
        ASSERT_TRUE(got.children.count(child));
        EXPECT_EQ(got.children.at(child), rect) << "control " << GetDlgCtrlID(child);
    }
    EXPECT_EQ(got.fontHeight, expected.fontHeight) << "the controls' font";
    EXPECT_EQ(got.visibleRowsFont, expected.visibleRowsFont) << "the rows' font of the visible windows' list";
    EXPECT_EQ(got.hiddenRowsFont, expected.hiddenRowsFont) << "the rows' font of the hidden windows' list";
}

// The dialog moved onto a monitor at `dpi`, offered the same rectangle
// whenever it comes back to a scale, as Windows offers it: `size` scaled
// from `sizeDpi`.
void MoveToDpi(CQuellanDlg& d, UINT dpi, CSize size, UINT sizeDpi = 96)
{
    const int to = static_cast<int>(dpi), from = static_cast<int>(sizeDpi);
    RECT suggested{40, 30, 40 + MulDiv(size.cx, to, from), 30 + MulDiv(size.cy, to, from)};
    d.SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// Moves the dialog, shown at `startDpi`, along `path`: each scale shows
// exactly the layout it showed the first time. Answers each scale's first.
std::map<UINT, Placement> WalkScales(CQuellanDlg& d, UINT startDpi, std::initializer_list<UINT> path)
{
    CRect window;
    GetWindowRect(d, &window);
    MoveToDpi(d, startDpi, CSize(window.Width(), window.Height()), startDpi);
    std::map<UINT, Placement> first{{startDpi, PlacementOf(d)}};
    for (UINT dpi : path) {
        SCOPED_TRACE(testing::Message() << "at " << dpi << " DPI");
        MoveToDpi(d, dpi, CSize(window.Width(), window.Height()), startDpi);
        const Placement now = PlacementOf(d);
        if (!first.count(dpi))
            first[dpi] = now;
        else
            ExpectSamePlacement(first[dpi], now);
    }
    return first;
}

// Back and forth between monitors, each scale shows exactly the layout it
// showed the first time: no pixel gained or lost on the way (from 144 to
// 120 to 96 a quarter of all positions would drift by one, were each scale
// made from the one before).
TEST(DpiChange, EachScaleGivesTheSameLayoutHoweverTheDialogCameThere)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "runs at 96 DPI";
    Inspect([](CQuellanDlg& d) {
        std::map<UINT, Placement> first = WalkScales(d, 96, {144, 96, 144, 120, 96, 168, 120, 144, 96});
        const CRect hide96 = first[96].children.at(GetDlgItem(d, IDC_HIDE));
        EXPECT_EQ(first[144].children.at(GetDlgItem(d, IDC_HIDE)),
                  CRect(MulDiv(hide96.left, 3, 2), MulDiv(hide96.top, 3, 2), MulDiv(hide96.right, 3, 2),
                        MulDiv(hide96.bottom, 3, 2)))
            << "a scale's layout is the one at 96 scaled";
    });
}

// How many skin pieces each skinned part of the dialog has loaded so far.
struct PieceLoads {
    int frame, verticalBar, horizontalBar, header;
    bool operator==(const PieceLoads&) const = default;
};

void PrintTo(const PieceLoads& l, std::ostream* out)
{
    *out << "frame " << l.frame << ", vertical bar " << l.verticalBar << ", horizontal bar " << l.horizontalBar
         << ", header " << l.header;
}

PieceLoads LoadsOf(CQuellanDlg& d)
{
    CSkinListCtrl& list = d.VisibleList();
    return {d.FrameBitmapLoads(), list.m_vertBar.BitmapLoads(), list.m_horzBar.BitmapLoads(),
            list.m_header.BitmapLoads()};
}

// Each skinned part loads its pieces once for each scale the dialog is shown
// at, however many times it paints: the first paint at a new scale loads,
// every later one and every return to a scale loads nothing. The frame's
// seven pieces are counted exactly.
TEST(DpiChange, EachScalesSkinPiecesAreLoadedOnce)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "runs at 96 DPI";
    Inspect([](CQuellanDlg& d) {
        CRect window;
        GetWindowRect(d, &window);
        const struct {
            UINT dpi;
            int frameLoads;
        } steps[] = {{96, 7}, {144, 14}, {96, 14}, {144, 14}, {120, 21}, {96, 21}, {120, 21}};
        std::map<UINT, PieceLoads> firstSeen;
        PieceLoads before{};
        for (const auto& step : steps) {
            SCOPED_TRACE(testing::Message() << "at " << step.dpi << " DPI");
            MoveToDpi(d, step.dpi, CSize(window.Width(), window.Height()));
            dialogtest::RepaintAll(d);
            const PieceLoads afterOne = LoadsOf(d);
            for (int paint = 0; paint < 3; ++paint) dialogtest::RepaintAll(d);
            const PieceLoads afterFour = LoadsOf(d);
            EXPECT_EQ(afterFour, afterOne) << "a repaint loads nothing";
            EXPECT_EQ(afterFour.frame, step.frameLoads);
            if (firstSeen.count(step.dpi)) {
                EXPECT_EQ(afterFour, before) << "a scale shown before loads nothing";
            } else {
                EXPECT_GT(afterFour.verticalBar, before.verticalBar) << "a new scale's pieces are its own";
                EXPECT_GT(afterFour.horizontalBar, before.horizontalBar) << "a new scale's pieces are its own";
                EXPECT_GT(afterFour.header, before.header) << "a new scale's pieces are its own";
                firstSeen[step.dpi] = afterFour;
            }
            before = afterFour;
        }
    });
}

// Leaves the dialog's size at 96 DPI for the run at 144 (a fixture of CTest).
TEST(DpiBaseline, RecordsTheDialogSizeAt96)
{
    if (ScreenDpi() != 96) GTEST_SKIP() << "runs at 96 DPI";
    Inspect([](CQuellanDlg& d) {
        CRect window;
        GetWindowRect(d, &window);
        std::ofstream(kBaselineFile) << window.Width() << ' ' << window.Height() << '\n';
    });
}

class At144 : public testing::Test {
protected:
    void SetUp() override
    {
        if (ScreenDpi() != 144) GTEST_SKIP() << "runs in the prefix at 144 DPI (ctest -R dpi_144)";
    }
};

TEST_F(At144, TheDialogIsOneAndAHalfTimesItsSizeAt96)
{
    int width96 = 0, height96 = 0;
    std::ifstream(kBaselineFile) >> width96 >> height96;
    ASSERT_GT(width96, 0) << "no size from the run at 96 DPI";
    Inspect([&](CQuellanDlg& d) {
        CRect window;
        GetWindowRect(d, &window);
        std::printf("dialog at 96 DPI: %d x %d, at 144 DPI: %d x %d\n", width96, height96, window.Width(),
                    window.Height());
        EXPECT_NEAR(window.Width(), width96 * 1.5, 3);
        EXPECT_NEAR(window.Height(), height96 * 1.5, 3);
    });
}

TEST_F(At144, CaptionAndCaptionButtonsAreThe150PercentDrawing)
{
    Inspect([](CQuellanDlg& d) {
        EXPECT_EQ(d.Dpi(), 144u);
        ExpectCaptionButtons(d, 144, 150);
    });
}

// Started at 144 DPI, the dialog comes back to exactly the layout it
// started with, whichever scales it went through.
TEST_F(At144, EachScaleGivesTheSameLayoutHoweverTheDialogCameThere)
{
    Inspect([](CQuellanDlg& d) { WalkScales(d, 144, {96, 144, 120, 96, 144, 168, 144}); });
}

struct Piece {
    const char* name;
    UINT id;
    CRect rect;
};

// With the title empty and the caption buttons hidden, each frame piece
// fills its rectangle at 144 DPI's sizes with the 150 % drawing, and not
// with the 100 % one blown up.
TEST_F(At144, FramePiecesAreThe150PercentDrawingAtTheirScaledPlaces)
{
    Inspect([](CQuellanDlg& d) {
        d.SetWindowText(L"");
        ShowWindow(GetDlgItem(d, IDC_CLOSE), SW_HIDE);
        ShowWindow(GetDlgItem(d, IDC_HELP_BUTTON), SW_HIDE);
        dialogtest::RepaintAll(d);
        const harness::Capture picture = CaptureClient(d, kOnScreen);
        const int w = picture.Width(), h = picture.Height();
        // 3, 5, 21 and 25 layout pixels at 144 DPI.
        const int side = 5, edge = 8, caption = 32, close = 38;
        const Piece pieces[] = {
            {"caption, left end", IDB_FRAME_CAPTION_LEFT, {0, 0, side, caption}},
            {"caption strip", IDB_FRAME_CAPTION, {side, 0, w - close, caption}},
            {"bottom-left corner", IDB_FRAME_BOTTOM_LEFT, {0, h - edge, edge, h}},
            {"bottom edge", IDB_FRAME_BOTTOM, {edge, h - edge, w - edge, h}},
            {"bottom-right corner", IDB_FRAME_BOTTOM_RIGHT, {w - edge, h - edge, w, h}},
            {"left edge", IDB_FRAME_LEFT, {0, caption, side, h - edge}},
            {"right edge", IDB_FRAME_RIGHT, {w - side, caption, w, h - edge}},
        };
        for (const Piece& piece : pieces) {
            const CRect& r = piece.rect;
            const harness::Capture shown = picture.Part(r.left, r.top, r.Width(), r.Height());
            std::string first;
            EXPECT_EQ(CountDifferences(shown, CaptureBitmap(SkinBitmapId(piece.id, 150), r.Width(), r.Height()),
                                       &first),
                      0)
                << piece.name << ": " << first;
        }
        EXPECT_GT(CountDifferences(picture.Part(0, 0, side, caption), CaptureBitmap(IDB_FRAME_CAPTION_LEFT, side, caption)),
                  0)
            << "the 100 % caption stretched would look the same";
        EXPECT_EQ(picture.Part(side, caption, w - 2 * side, 1).Count(kDialogBackColor), w - 2 * side)
            << "the dialog's background right under the caption";
    });
}

TEST_F(At144, TextButtonShowsThe150PercentFace)
{
    Inspect([](CQuellanDlg& d) {
        HWND hide = GetDlgItem(d, IDC_HIDE);
        dialogtest::RepaintAll(d);
        const harness::Capture shown = CaptureClient(hide, kOnScreen);
        const int w = shown.Width(), h = shown.Height();
        ASSERT_GT(w, 40);
        const harness::Capture face = CaptureBitmap(SkinBitmapId(IDB_BUTTON_NORMAL, 150), w, h);
        // The caption sits in the middle; the ends are the face alone.
        const int end = w / 6;
        std::string first;
        EXPECT_EQ(CountDifferences(shown.Part(0, 0, end, h), face.Part(0, 0, end, h), &first), 0) << first;
        EXPECT_EQ(CountDifferences(shown.Part(w - end, 0, end, h), face.Part(w - end, 0, end, h), &first), 0) << first;
        EXPECT_GT(CountDifferences(shown.Part(0, 0, end, h), CaptureBitmap(IDB_BUTTON_NORMAL, w, h).Part(0, 0, end, h)),
                  0)
            << "the 100 % face stretched would look the same";
    });
}

TEST_F(At144, HeaderPiecesAreThe150PercentDrawing)
{
    Inspect([](CQuellanDlg& d) {
        HWND header = d.VisibleList().m_header.m_hWnd;
        ASSERT_TRUE(header);
        const int first = static_cast<int>(SendMessageW(header, HDM_ORDERTOINDEX, 0, 0));
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, first, reinterpret_cast<LPARAM>(&item));
        ASSERT_GT(item.right - item.left, 20);
        RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const harness::Capture shown = CaptureClient(header, kOnScreen);
        ASSERT_GE(shown.Height(), 18) << "the header holds the 18-pixel pieces";
        std::string diff;
        EXPECT_EQ(CountDifferences(shown.Part(item.left, 0, 3, 18), Drawing(IDB_HEADER_LEFT, 150), &diff), 0) << diff;
        // The right piece's last column is the divider, which the next
        // column's separator paints over.
        EXPECT_EQ(CountDifferences(shown.Part(item.right - 3, 0, 2, 18), Drawing(IDB_HEADER_RIGHT, 150).Part(0, 0, 2, 18),
                                   &diff),
                  0)
            << diff;
    });
}

TEST_F(At144, BothScrollBarsAreThe150PercentDrawing)
{
    Inspect([](CQuellanDlg& d) {
        HWND vertical = d.VisibleList().m_vertBar.m_hWnd;
        HWND horizontal = d.VisibleList().m_horzBar.m_hWnd;
        RedrawWindow(vertical, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RedrawWindow(horizontal, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const harness::Capture bar = CaptureClient(vertical, kOnScreen);
        ASSERT_EQ(bar.Width(), 18);
        const int length = bar.Height();
        std::string diff;
        // Top cap 17, arrows 39, bottom cap 17 less the track's 2-pixel
        // outline. The thumb, where the list has anything to scroll, may
        // overlap each arrow's row next to the track: those rows are left out.
        const harness::Capture up = Drawing(IDB_VSCROLL_UP, 150);
        const harness::Capture down = Drawing(IDB_VSCROLL_DOWN, 150);
        EXPECT_EQ(CountDifferences(bar.Part(0, 0, 18, 17), Drawing(IDB_VSCROLL_TOP, 150), &diff), 0) << diff;
        EXPECT_EQ(CountDifferences(bar.Part(0, 17, 18, 38), up.Part(0, 0, 18, 38), &diff), 0) << diff;
        EXPECT_EQ(CountDifferences(bar.Part(0, length - 55, 18, 38), down.Part(0, 1, 18, 38), &diff), 0) << diff;
        EXPECT_EQ(CountDifferences(bar.Part(2, length - 17, 16, 17), Drawing(IDB_VSCROLL_BOTTOM, 150), &diff), 0)
            << diff;

        const harness::Capture below = CaptureClient(horizontal, kOnScreen);
        ASSERT_EQ(below.Height(), 18);
        const int width = below.Width();
        const harness::Capture left = Drawing(IDB_HSCROLL_LEFT, 150);
        const harness::Capture right = Drawing(IDB_HSCROLL_RIGHT, 150);
        EXPECT_EQ(CountDifferences(below.Part(0, 0, 38, 18), left.Part(0, 0, 38, 18), &diff), 0) << diff;
        EXPECT_EQ(CountDifferences(below.Part(width - 38, 0, 38, 18), right.Part(1, 0, 38, 18), &diff), 0) << diff;
    });
}

}  // namespace
