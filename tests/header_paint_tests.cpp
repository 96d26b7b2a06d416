// The skinned header's picture, read back pixel by pixel from a real list
// view's header: white ground, the gradient band, edge pieces, centred and
// cut captions.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/header_support.h"
#include "tests/support/Pixels.h"
#include "tests/support/Paths.h"

namespace {

using harness::Canvas;
using headertest::ReportList;
using PixelRule = COLORREF (*)(int row);

COLORREF BandRow(int row) { return headertest::kBand[row]; }

class HeaderPaint : public testing::Test {
protected:
    ReportList list{{{L"Title", 300}, {L"Class", 200}, {L"Position of the window", 30}}};
    std::unique_ptr<Canvas> picture;

    const Canvas& Print()
    {
        RECT client{};
        GetClientRect(list.Header(), &client);
        picture = std::make_unique<Canvas>(client.right, client.bottom);
        list.Print(*picture);
        return *picture;
    }

    void TearDown() override
    {
        if (HasFailure() && picture) {
            const auto* info = testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->name()) + ".bmp";
            picture->Read().Save(harness::BesideTestExe(std::wstring(name.begin(), name.end())));
        }
    }

    // Checks rows 0..11 of column x against a piece's column.
    void ExpectPieceColumn(const Canvas& p, int x, PixelRule rule, const char* what)
    {
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(harness::ColourText(p.At(x, row)), harness::ColourText(rule(row)))
                << what << " at x " << x << ", row " << row;
    }

    // Ink of a caption inside its column, between the edge pieces.
    std::vector<headertest::InkRun> CaptionInk(const Canvas& p, int column)
    {
        RECT r = list.ItemRect(column);
        return headertest::InkRuns(p.Read(), RECT{r.left + 2, 1, r.right - 2, p.Height()});
    }
};

TEST_F(HeaderPaint, GroundIsWhiteBelowTheBandAndLeftOfIt)
{
    const Canvas& p = Print();
    ASSERT_GT(p.Height(), 13) << "the header is taller than its band";
    for (int x : {0, 1, 5, 305, 700, p.Width() - 1})
        for (int y = 13; y < p.Height(); ++y)
            EXPECT_EQ(p.At(x, y), headertest::kWhite) << "x " << x << ", y " << y;
    // The band starts 2 pixels in; the left piece is 12 rows high.
    EXPECT_EQ(p.At(0, 12), headertest::kWhite);
    EXPECT_EQ(p.At(1, 12), headertest::kWhite);
}

TEST_F(HeaderPaint, BandRunsTheFullWidthThirteenRowsHigh)
{
    const Canvas& p = Print();
    for (int x : {700, p.Width() - 1}) {
        // 12 rows stretched over 13: every row of the bitmap in order, one twice.
        std::vector<COLORREF> rows;
        for (int y = 0; y < 13; ++y)
            if (rows.empty() || rows.back() != p.At(x, y)) rows.push_back(p.At(x, y));
        EXPECT_EQ(rows, std::vector<COLORREF>(std::begin(headertest::kBand), std::end(headertest::kBand))) << "x " << x;
    }
    // Inside the columns, below the one-pixel strip on row 0, the same band.
    for (int x : {5, 305, 502})
        for (int y = 1; y < 13; ++y)
            EXPECT_EQ(p.At(x, y), p.At(700, y)) << "x " << x << ", y " << y;
}

TEST_F(HeaderPaint, EdgePiecesFrameEveryColumn)
{
    const Canvas& p = Print();
    const int count = list.Skin().GetItemCount();
    ASSERT_EQ(count, 3);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(testing::Message() << "column " << i);
        const RECT r = list.ItemRect(i);
        if (i == 0) {
            ExpectPieceColumn(p, r.left, headertest::LeftPieceOuter, "left piece");
            ExpectPieceColumn(p, r.left + 1, headertest::LeftPieceInner, "left piece");
        } else {
            // The separator is the left piece laid over the divider pixel.
            ExpectPieceColumn(p, r.left - 1, headertest::LeftPieceOuter, "separator");
            ExpectPieceColumn(p, r.left, headertest::LeftPieceInner, "separator");
            ExpectPieceColumn(p, r.left + 1, BandRow, "band piece");
        }
        ExpectPieceColumn(p, r.right - 2, headertest::RightPieceInner, "right piece");
        if (i == count - 1) ExpectPieceColumn(p, r.right - 1, headertest::RightPieceOuter, "right piece");
    }
}

TEST_F(HeaderPaint, LeftmostColumnOnScreenGetsTheLeftPiece)
{
    int order[3] = {1, 0, 2};
    ASSERT_TRUE(SendMessageW(list.Header(), HDM_SETORDERARRAY, 3, reinterpret_cast<LPARAM>(order)));
    const RECT moved = list.ItemRect(1);
    const RECT first = list.ItemRect(0);
    ASSERT_EQ(moved.left, 0);
    ASSERT_EQ(first.left, moved.right);
    const Canvas& p = Print();
    ExpectPieceColumn(p, moved.left, headertest::LeftPieceOuter, "left piece of column 1");
    ExpectPieceColumn(p, moved.left + 1, headertest::LeftPieceInner, "left piece of column 1");
    ExpectPieceColumn(p, first.left, headertest::LeftPieceInner, "separator of column 0");
    // Columns are painted in index order: column 1's right piece, painted
    // after column 0, covers the outer half of column 0's separator.
    ExpectPieceColumn(p, first.left - 1, headertest::RightPieceOuter, "right piece of column 1");
}

TEST_F(HeaderPaint, CaptionsAreCentredWhateverTheFormat)
{
    for (const auto& f : headertest::kCaptionFormats) {
        SCOPED_TRACE(f.name);
        list.SetFormat(0, f.format);
        list.SetFormat(1, f.format);
        const Canvas& p = Print();
        for (int column : {0, 1}) {
            const auto ink = CaptionInk(p, column);
            ASSERT_FALSE(ink.empty()) << "column " << column;
            const RECT r = list.ItemRect(column);
            const int inkMiddle = (ink.front().left + ink.back().right) / 2;
            EXPECT_NEAR(inkMiddle, (r.left + r.right) / 2, 2) << "column " << column;
            // No vertical centring: the text box starts 2 pixels below the top.
            EXPECT_GE(ink.front().top, 2);
        }
    }
}

TEST_F(HeaderPaint, WideCaptionIsCutWithAnEllipsis)
{
    const RECT r = list.ItemRect(2);
    const Canvas& p = Print();
    auto ink = CaptionInk(p, 2);
    ASSERT_GE(ink.size(), 4u) << "a letter and three dots";
    EXPECT_GE(ink.front().left, r.left + 2);
    EXPECT_LE(ink.back().right, r.right - 2);
    const int baseline = ink.front().bottom;  // of the "P"
    for (size_t i = ink.size() - 3; i < ink.size(); ++i) {
        EXPECT_LE(ink[i].right - ink[i].left, 2) << "dot " << i;
        EXPECT_LE(ink[i].bottom - ink[i].top, 2) << "dot " << i;
        EXPECT_EQ(ink[i].bottom, baseline) << "dot " << i;
    }

    // Wide enough, the whole caption shows and ends in a letter.
    list.SetWidth(2, 250);
    ink = CaptionInk(Print(), 2);
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.back().bottom - ink.back().top, 2) << "the caption should end in 'w', not a dot";
}

TEST_F(HeaderPaint, EraseBackgroundLeavesThePicture)
{
    Canvas p(64, 16, RGB(1, 2, 3));
    EXPECT_EQ(SendMessageW(list.Header(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(p.Dc()), 0), 0);
    EXPECT_EQ(p.At(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(p.At(63, 15), RGB(1, 2, 3));
}

// WM_PAINT takes the same route as the print: what reaches the window is
// the same picture (read back from the window's DC).
TEST_F(HeaderPaint, WindowShowsThePrintedPicture)
{
    const Canvas& printed = Print();
    InvalidateRect(list.Header(), nullptr, TRUE);
    UpdateWindow(list.Header());
    Canvas shown(printed.Width(), printed.Height());
    HDC dc = GetDC(list.Header());
    BitBlt(shown.Dc(), 0, 0, shown.Width(), shown.Height(), dc, 0, 0, SRCCOPY);
    ReleaseDC(list.Header(), dc);
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.At(x, y) != printed.At(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace
