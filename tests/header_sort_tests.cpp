// The sort mark: owner-drawn columns, the arrow in the skinned picture, and
// the owner-draw routine reached through the header's own draw requests.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

#include "tests/header_support.h"
#include "tests/support/Pixels.h"

namespace {

using harness::Canvas;
using harness::ColourText;
using headertest::ReportList;

int FormatOf(HWND header, int column)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    return item.fmt;
}

COLORREF Light() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
COLORREF Dark() { return GetSysColor(COLOR_BTNSHADOW); }

// A point of the arrow relative to the item's right edge X, its quarter
// height d and bottom B: (X - dx*d - ex, ...).
struct ArrowPoint {
    int dx, ex;          // x = X - dx*d - ex
    int dy, ey;          // y = dy == 0 ? d + ey : B - d + ey  (row from the top or from the bottom)
    bool light;
};

// Ends of the lines, which no later line paints over.
const ArrowPoint kAscending[] = {
    {2, 0, 0, 0, true},    // (X-2d, d): start of the first light line
    {1, 0, 1, -1, true},   // (X-d, B-d-1): the corner
    {3, 1, 1, -1, false},  // (X-3d-1, B-d-1): start of the dark line
};
const ArrowPoint kDescending[] = {
    {1, 1, 0, 0, true},    // (X-d-1, d): the light line's start, the dark line's excluded end
    {2, 2, 1, 0, false},   // (X-2d-2, B-d): start of the dark line
    {3, 1, 0, 0, false},   // (X-3d-1, d): the dark corner
};

POINT Place(const ArrowPoint& a, const RECT& item)
{
    const int d = (item.bottom - item.top) / 4;
    return {item.right - a.dx * d - a.ex, a.dy == 0 ? d + a.ey : item.bottom - d + a.ey};
}

class HeaderSort : public testing::Test {
protected:
    ReportList list{{{L"Title", 300}, {L"Class", 200}, {L"Pos", 60}}};

    std::unique_ptr<Canvas> Print()
    {
        RECT client{};
        GetClientRect(list.Header(), &client);
        auto p = std::make_unique<Canvas>(client.right, client.bottom);
        list.Print(*p);
        return p;
    }

    void ExpectArrow(const Canvas& p, const RECT& item, bool ascending, bool shown)
    {
        for (const ArrowPoint& a : ascending ? kAscending : kDescending) {
            const POINT at = Place(a, item);
            const COLORREF want = a.light ? Light() : Dark();
            if (shown)
                EXPECT_EQ(ColourText(p.At(at.x, at.y)), ColourText(want))
                    << "arrow point (" << at.x << ", " << at.y << ")";
            else
                EXPECT_NE(p.At(at.x, at.y), want) << "stray arrow point (" << at.x << ", " << at.y << ")";
        }
    }
};

TEST_F(HeaderSort, EverySortColumnStaysOwnerDrawn)
{
    CSkinHeaderCtrl& header = list.Skin();
    EXPECT_EQ(header.m_nSortColumn, -1);
    EXPECT_TRUE(header.m_bAscending);

    header.SetSortIndicator(1, TRUE);
    EXPECT_EQ(header.m_nSortColumn, 1);
    EXPECT_TRUE(header.m_bAscending);
    EXPECT_FALSE(FormatOf(list.Header(), 0) & HDF_OWNERDRAW);
    EXPECT_TRUE(FormatOf(list.Header(), 1) & HDF_OWNERDRAW);

    header.SetSortIndicator(0, FALSE);
    EXPECT_EQ(header.m_nSortColumn, 0);
    EXPECT_FALSE(header.m_bAscending);
    EXPECT_TRUE(FormatOf(list.Header(), 0) & HDF_OWNERDRAW);
    EXPECT_TRUE(FormatOf(list.Header(), 1) & HDF_OWNERDRAW);
    EXPECT_FALSE(FormatOf(list.Header(), 2) & HDF_OWNERDRAW);
    // The caption stays: the format gains a flag, it does not lose one.
    EXPECT_TRUE(FormatOf(list.Header(), 1) & HDF_STRING);
}

TEST_F(HeaderSort, ColumnOutsideTheHeaderMarksNothing)
{
    list.Skin().SetSortIndicator(7, TRUE);
    EXPECT_EQ(list.Skin().m_nSortColumn, 7);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(FormatOf(list.Header(), i) & HDF_OWNERDRAW) << i;
}

TEST_F(HeaderSort, InvalidatesTheWholeHeader)
{
    ValidateRect(list.Header(), nullptr);
    list.Skin().SetSortIndicator(1, TRUE);
    RECT update{}, client{};
    ASSERT_TRUE(GetUpdateRect(list.Header(), &update, FALSE));
    GetClientRect(list.Header(), &client);
    EXPECT_TRUE(EqualRect(&update, &client));
}

TEST_F(HeaderSort, SkinShowsTheArrowOnTheSortColumnOnly)
{
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        list.Skin().SetSortIndicator(1, ascending);
        auto p = Print();
        ExpectArrow(*p, list.ItemRect(1), ascending, true);
        ExpectArrow(*p, list.ItemRect(0), ascending, false);
        ExpectArrow(*p, list.ItemRect(2), ascending, false);
    }
    // The mark moves with the sort; the old column keeps its owner-draw flag
    // but no arrow.
    list.Skin().SetSortIndicator(2, TRUE);
    auto p = Print();
    ExpectArrow(*p, list.ItemRect(2), true, true);
    ExpectArrow(*p, list.ItemRect(1), true, false);
}

TEST_F(HeaderSort, CaptionKeepsClearOfTheArrow)
{
    list.SetWidth(2, 40);
    list.Skin().SetSortIndicator(2, TRUE);
    auto p = Print();
    const RECT r = list.ItemRect(2);
    const int d = (r.bottom - r.top) / 4;
    const auto ink = headertest::InkRuns(p->Read(), RECT{r.left + 2, 1, r.right - 2, p->Height()});
    ASSERT_FALSE(ink.empty());
    EXPECT_LE(ink.back().right, r.right - 2 - 3 * d);
}

// The header draws an owner-drawn item itself for a drag image: its
// WM_DRAWITEM goes to the list view, which sends it back to the header.
TEST_F(HeaderSort, HeadersOwnDrawRequestReachesDrawItem)
{
    list.Skin().SetSortIndicator(1, TRUE);
    auto image = reinterpret_cast<HIMAGELIST>(SendMessageW(list.Header(), HDM_CREATEDRAGIMAGE, 1, 0));
    ASSERT_NE(image, nullptr);
    const RECT r = list.ItemRect(1);
    const RECT item{0, 0, r.right - r.left, r.bottom - r.top};
    Canvas p(item.right, item.bottom);
    ImageList_Draw(image, 0, p.Dc(), 0, 0, ILD_NORMAL);
    ImageList_Destroy(image);
    EXPECT_EQ(ColourText(p.At(1, 1)), ColourText(GetSysColor(COLOR_BTNFACE)));
    ExpectArrow(p, item, true, true);
}

class HeaderDrawItem : public HeaderSort {
protected:
    // Calls the owner-draw routine for item 0 into a 200 x 30 picture.
    std::unique_ptr<Canvas> Draw(const RECT& item, UINT state, UINT id = 0)
    {
        auto p = std::make_unique<Canvas>(200, 30, RGB(1, 2, 3));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_HEADER;
        draw.itemID = id;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = state;
        draw.hwndItem = list.Header();
        draw.hDC = p->Dc();
        draw.rcItem = item;
        list.Skin().DrawItem(&draw);
        return p;
    }
};

TEST_F(HeaderDrawItem, ArrowFollowsTheFigure)
{
    // An item 20 pixels high: d = 5.
    const RECT item{20, 0, 140, 20};
    const int x = item.right;
    const struct {
        bool ascending;
        POINT point;
        bool light;  // else dark
    } cases[] = {
        {true, {x - 10, 5}, true},   {true, {x - 5, 14}, true},   {true, {x - 16, 14}, false},
        {true, {x - 15, 14}, true},  {false, {x - 6, 5}, true},   {false, {x - 12, 15}, false},
        {false, {x - 16, 5}, false}, {false, {x - 7, 5}, false},
    };
    for (const auto& c : cases) {
        list.Skin().SetSortIndicator(1, c.ascending);
        auto p = Draw(item, 0, 1);
        EXPECT_EQ(ColourText(p->At(c.point.x, c.point.y)), ColourText(c.light ? Light() : Dark()))
            << (c.ascending ? "ascending" : "descending") << " (" << c.point.x << ", " << c.point.y << ")";
    }
    // The end points are left out.
    list.Skin().SetSortIndicator(1, TRUE);
    EXPECT_EQ(Draw(item, 0, 1)->At(x - 10, 4), GetSysColor(COLOR_BTNFACE));
    list.Skin().SetSortIndicator(1, FALSE);
    EXPECT_EQ(Draw(item, 0, 1)->At(x - 11, 15), GetSysColor(COLOR_BTNFACE));
}

TEST_F(HeaderDrawItem, PaintsOnlyInsideItsItem)
{
    list.Skin().SetSortIndicator(0, TRUE);
    const RECT item{20, 4, 140, 24};
    auto p = Draw(item, 0);
    for (POINT outside : {POINT{19, 10}, POINT{140, 10}, POINT{60, 3}, POINT{60, 24}})
        EXPECT_EQ(p->At(outside.x, outside.y), RGB(1, 2, 3)) << outside.x << ", " << outside.y;
    for (POINT inside : {POINT{20, 4}, POINT{139, 23}})
        EXPECT_EQ(p->At(inside.x, inside.y), GetSysColor(COLOR_BTNFACE)) << inside.x << ", " << inside.y;
}

TEST_F(HeaderDrawItem, CaptionFollowsTheColumnFormatAndSelection)
{
    list.Skin().SetSortIndicator(1, TRUE);  // item 0 has no arrow
    const RECT item{0, 0, 160, 20};
    const int d = 5;
    for (const auto& f : headertest::kCaptionFormats) {
        SCOPED_TRACE(f.name);
        list.SetFormat(0, f.format);
        const auto plain = headertest::InkRuns(Draw(item, 0)->Read(), item);
        ASSERT_FALSE(plain.empty());
        const int left = plain.front().left, right = plain.back().right;
        if (f.format == HDF_LEFT) {
            EXPECT_NEAR(left, item.left + d, 2);
        } else if (f.format == HDF_RIGHT) {
            EXPECT_NEAR(right, item.right - d, 2);
        } else {
            EXPECT_NEAR((left + right) / 2, (item.left + item.right) / 2, 2);
        }

        // Pressed: one pixel right; any other state combination: no shift.
        const auto pressed = headertest::InkRuns(Draw(item, ODS_SELECTED)->Read(), item);
        ASSERT_FALSE(pressed.empty());
        EXPECT_EQ(pressed.front().left, left + 1);
        const auto focused = headertest::InkRuns(Draw(item, ODS_SELECTED | ODS_FOCUS)->Read(), item);
        ASSERT_FALSE(focused.empty());
        EXPECT_EQ(focused.front().left, left);
    }
}

}  // namespace
