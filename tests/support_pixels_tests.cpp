// The pixel support itself: a canvas read back, parts, counts, differences
// and their text, bitmap resources at their size and stretched, and a
// capture written to a file and loaded again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/support/Files.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"

namespace {

using harness::Canvas;
using harness::Capture;

constexpr COLORREF kGround = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A 6 x 4 canvas on the ground colour with a red 2 x 2 block at (3, 1).
void PaintBlock(Canvas& canvas)
{
    const RECT block{3, 1, 5, 3};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(canvas.Dc(), &block, red);
    DeleteObject(red);
}

TEST(Pixels, CanvasReadsBackWhatWasDrawn)
{
    Canvas canvas(6, 4, kGround);
    PaintBlock(canvas);
    const Capture capture = canvas.Read();
    ASSERT_EQ(capture.Width(), 6);
    ASSERT_EQ(capture.Height(), 4);
    for (POINT p : {POINT{0, 0}, POINT{3, 1}, POINT{4, 2}, POINT{5, 3}}) {
        EXPECT_EQ(canvas.At(p.x, p.y), capture.At(p.x, p.y)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(capture.At(3, 1), kRed);
    EXPECT_EQ(capture.At(5, 3), kGround);
    EXPECT_EQ(canvas.At(6, 0), CLR_INVALID);
    EXPECT_EQ(capture.Count(kRed), 4);
    EXPECT_EQ(capture.Count(kRed, RECT{0, 0, 4, 4}), 2);
}

TEST(Pixels, PartIsTheBlockAndInvalidOutside)
{
    Canvas canvas(6, 4, kGround);
    PaintBlock(canvas);
    const Capture part = canvas.Read().Part(3, 1, 4, 2);
    ASSERT_EQ(part.Width(), 4);
    ASSERT_EQ(part.Height(), 2);
    EXPECT_EQ(part.Count(kRed), 4);
    EXPECT_EQ(part.At(3, 0), CLR_INVALID) << "column 6 lies outside the picture";
}

TEST(Pixels, DifferencesAreCountedAndTheFirstIsNamed)
{
    Canvas plain(6, 4, kGround), marked(6, 4, kGround);
    PaintBlock(marked);
    std::string first;
    EXPECT_EQ(harness::CountDifferences(plain.Read(), plain.Read(), &first), 0);
    EXPECT_EQ(first, "");
    EXPECT_EQ(harness::CountDifferences(marked.Read(), plain.Read(), &first), 4);
    EXPECT_EQ(first, "at (3, 1): RGB(255, 0, 0) instead of RGB(1, 2, 3)");
    EXPECT_EQ(harness::CountDifferences(marked.Read(), Canvas(5, 4).Read(), &first), -1);
    EXPECT_EQ(first, "sizes differ");
}

TEST(Pixels, ShowsFindsAPieceOnlyWhereItIs)
{
    Canvas canvas(6, 4, kGround);
    PaintBlock(canvas);
    const Capture piece = Canvas(2, 2, kRed).Read();
    const struct {
        int x, y, w, h;
        bool shown;
    } cases[] = {
        {3, 1, 2, 2, true},  {3, 1, 1, 1, true},   // the block, and a part of it
        {2, 1, 2, 2, false}, {0, 0, 2, 2, false},  // beside it
        {5, 3, 2, 2, false}, {3, 1, 3, 2, false},  // reaching outside the picture, or the piece
    };
    for (const auto& c : cases) {
        EXPECT_EQ(harness::Shows(canvas.Read(), piece, c.x, c.y, c.w, c.h), c.shown)
            << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
    }
}

TEST(Pixels, ColourTextNamesTheThreeParts)
{
    EXPECT_EQ(harness::ColourText(RGB(10, 36, 106)), "RGB(10, 36, 106)");
}

// The band is one pixel wide and 12 high; stretched, each row shows twice.
TEST(Pixels, BitmapResourceAtItsSizeAndStretched)
{
    const Capture band = harness::CaptureBitmap(IDB_HEADER_BAND);
    ASSERT_EQ(band.Width(), 1);
    ASSERT_EQ(band.Height(), 12);
    const Capture stretched = harness::CaptureBitmap(IDB_HEADER_BAND, 3, 24);
    ASSERT_EQ(stretched.Width(), 3);
    ASSERT_EQ(stretched.Height(), 24);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(stretched.At(2, 2 * row), band.At(0, row)) << "row " << row;
        EXPECT_EQ(stretched.At(0, 2 * row + 1), band.At(0, row)) << "row " << row;
    }
    EXPECT_TRUE(harness::CaptureBitmap(0xFFFF).Empty()) << "no such bitmap";
}

// A 32-bit top-down .bmp: the file header, the DIB header, then the rows
// from the top, each pixel as blue, green, red and a zero byte.
TEST(Pixels, SavedCaptureIsATopDownBitmapFile)
{
    Canvas canvas(6, 4, kGround);
    PaintBlock(canvas);
    const std::wstring path = harness::BesideTestExe(L"pixels-saved.bmp");
    ASSERT_TRUE(canvas.Read().Save(path));
    const std::string file = harness::ReadWholeFile(path);
    DeleteFileW(path.c_str());
    const size_t pixels = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    ASSERT_EQ(file.size(), pixels + 6 * 4 * 4);
    EXPECT_EQ(file.substr(0, 2), "BM");
    BITMAPINFOHEADER info{};
    file.copy(reinterpret_cast<char*>(&info), sizeof info, sizeof(BITMAPFILEHEADER));
    EXPECT_EQ(info.biWidth, 6);
    EXPECT_EQ(info.biHeight, -4);
    EXPECT_EQ(info.biBitCount, 32);
    EXPECT_EQ(file.substr(pixels + (1 * 6 + 3) * 4, 4), std::string("\x00\x00\xff\x00", 4)) << "red at (3, 1)";
    EXPECT_EQ(file.substr(pixels, 4), std::string("\x03\x02\x01\x00", 4)) << "the ground at (0, 0)";
}

}  // namespace
