// Off-screen painting and skin stamping: what reaches the target, when, and
// in which order pieces land; and which DC objects delete their DC.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/OffscreenDC.h"
#include "controls/SkinPainter.h"
#include "res/resource.h"
#include "tests/header_support.h"
#include "tests/support/Pixels.h"

namespace {

using harness::Canvas;
using harness::ColourText;

// kGround differs from red and blue, so a pixel still showing it is one no copy reached.
constexpr COLORREF kGround = RGB(1, 2, 3);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// No DC is given, so records are only visited, not played. The capture-free lambda converts to the
// callback pointer, the counter travels through the LPARAM, and returning 1 keeps the walk going.
int CountRecords(HENHMETAFILE metafile, DWORD type)
{
    struct Count {
        DWORD type;
        int n;
    } count{type, 0};
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
            auto* c = reinterpret_cast<Count*>(data);
            if (record->iType == c->type) ++c->n;
            return 1;
        },
        &count, nullptr);
    return count.n;
}

// The picture reaches the target only when the off-screen DC is destroyed, which is why the checks
// fall on either side of the inner block's closing brace.
TEST(OffscreenDC, TargetSeesThePictureOnlyAtTheEnd)
{
    Canvas target(40, 20, kGround);
    CDCHandle dc(target.Dc());
    {
        COffscreenDC image(dc, RECT{0, 0, 40, 20});
        image.FillSolidRect(RECT{0, 0, 40, 20}, kRed);
        EXPECT_EQ(target.At(10, 10), kGround) << "nothing reaches the target while drawing";
    }
    for (POINT p : {POINT{0, 0}, POINT{39, 19}, POINT{20, 10}}) EXPECT_EQ(target.At(p.x, p.y), kRed);
}

// A metafile target records every call that reaches it: the whole paint,
// pieces and all, is one block copy.
TEST(OffscreenDC, WholePaintIsOneBlockCopy)
{
    // With no file name the recording stays in memory. It is closed only after the inner block, so
    // the copy made when the off-screen DC ends is recorded too.
    HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(recorder, nullptr);
    {
        CDCHandle dc(recorder);
        CSkinBitmaps bitmaps;
        COffscreenDC image(dc, RECT{0, 0, 60, 13});
        CSkinPainter painter(dc, image, bitmaps);
        image.FillSolidRect(RECT{0, 0, 60, 13}, kRed);
        painter.StretchBitmap(IDB_HEADER_BAND, 2, 0, 58, 13, 1, 12);
        painter.StampBitmap(IDB_HEADER_LEFT, 0, 0, 2, 12);
        painter.StampBitmap(IDB_HEADER_RIGHT, 58, 0, 2, 12);
    }
    HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
    ASSERT_NE(metafile, nullptr);
    // One BITBLT and no stretch or text records: the stretch and the stamps land on the off-screen
    // surface and reach the target only inside that single copy.
    EXPECT_EQ(CountRecords(metafile, EMR_BITBLT), 1);
    EXPECT_EQ(CountRecords(metafile, EMR_STRETCHBLT), 0);
    EXPECT_EQ(CountRecords(metafile, EMR_EXTTEXTOUTW), 0);
    DeleteEnhMetaFile(metafile);
}

// A zero width or zero height copies nothing back, although the fill covered the whole canvas.
TEST(OffscreenDC, EmptyAreaCopiesNothing)
{
    for (RECT area : {RECT{0, 0, 0, 20}, RECT{0, 0, 40, 0}, RECT{0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << area.right << " x " << area.bottom);
        Canvas target(40, 20, kGround);
        CDCHandle dc(target.Dc());
        {
            COffscreenDC image(dc, area);
            image.FillSolidRect(RECT{0, 0, 40, 20}, kRed);
        }
        for (POINT p : {POINT{0, 0}, POINT{39, 19}}) EXPECT_EQ(target.At(p.x, p.y), kGround);
    }
}

// Drawing on the off-screen DC uses the target's coordinates, and the
// picture comes back to its own place, not to the target's corner.
TEST(OffscreenDC, AreaAwayFromTheCornerLandsInItsPlace)
{
    Canvas target(40, 20, kGround);
    CDCHandle dc(target.Dc());
    const RECT area{10, 5, 30, 15};
    {
        COffscreenDC image(dc, area);
        image.FillSolidRect(area, kRed);
        image.FillSolidRect(RECT{12, 6, 14, 8}, kBlue);
    }
    // RECT right and bottom edges are exclusive, so the blue fill {12,6,14,8} covers only 12..13
    // by 6..7 and (14,8) stays red. (30,14) and (29,15) lie just past the area's exclusive edges.
    for (POINT p : {POINT{10, 5}, POINT{29, 14}, POINT{14, 8}, POINT{11, 6}}) EXPECT_EQ(target.At(p.x, p.y), kRed);
    for (POINT p : {POINT{12, 6}, POINT{13, 7}}) EXPECT_EQ(target.At(p.x, p.y), kBlue);
    for (POINT p : {POINT{9, 5}, POINT{30, 14}, POINT{10, 4}, POINT{29, 15}, POINT{0, 0}, POINT{2, 1}})
        EXPECT_EQ(target.At(p.x, p.y), kGround) << p.x << ", " << p.y;
}

// GetObjectType returns 0 for a handle that no longer names an object, which is how deletion is
// seen.
TEST(DeviceContext, OwnerDeletesItsDcWhenHandedAnother)
{
    HDC second = CreateCompatibleDC(nullptr);
    ASSERT_NE(second, nullptr);
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        HDC first = dc;
        // Attach on an owning CDC deletes the DC it held before taking the new one.
        dc.Attach(second);
        EXPECT_EQ(GetObjectType(first), 0u) << "the first DC is deleted";
        EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(second), 0u) << "the owner deletes the DC it holds at the end";
}

TEST(DeviceContext, DetachedDcOutlivesItsOwner)
{
    HDC kept = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // Detach hands the DC over, so the destructor leaves it alone and the test deletes it.
        kept = dc.Detach();
    }
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_MEMDC));
    DeleteDC(kept);
}

TEST(DeviceContext, BorrowedDcOutlivesEveryHandle)
{
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_NE(memory, nullptr);
    {
        CDCHandle borrowed(memory);
        // CDCHandle owns nothing: the copy names the same DC, so the mode set through it shows on
        // the DC itself, and no handle deletes it.
        CDCHandle copy = borrowed;
        copy.SetBkMode(TRANSPARENT);
    }
    EXPECT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(GetBkMode(memory), TRANSPARENT);
    DeleteDC(memory);
}

class SkinPainter : public testing::Test {
protected:
    // Members initialize in declaration order, so target must come before dc, which takes its DC.
    Canvas target{20, 30, kGround};
    CDCHandle dc{target.Dc()};
    CSkinBitmaps bitmaps;
};

TEST_F(SkinPainter, LaterPieceCoversEarlier)
{
    {
        COffscreenDC image(dc, RECT{0, 0, 20, 30});
        image.FillSolidRect(RECT{0, 0, 20, 30}, kGround);
        CSkinPainter painter(dc, image, bitmaps);
        painter.StretchBitmap(IDB_HEADER_BAND, 0, 0, 10, 12, 1, 12);
        painter.StampBitmap(IDB_HEADER_LEFT, 0, 0, 2, 12);
        painter.StampBitmap(IDB_HEADER_BAND, 10, 0, 1, 12);
        painter.StretchBitmap(IDB_HEADER_BAND, 11, 0, 5, 12, 1, 12);
        painter.StampBitmap(IDB_HEADER_RIGHT, 14, 0, 2, 12);
    }
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(testing::Message() << "row " << row);
        EXPECT_EQ(ColourText(target.At(0, row)), ColourText(headertest::LeftPieceOuter(row)));
        EXPECT_EQ(ColourText(target.At(1, row)), ColourText(headertest::LeftPieceInner(row)));
        EXPECT_EQ(ColourText(target.At(5, row)), ColourText(headertest::kBand[row]));
        EXPECT_EQ(ColourText(target.At(15, row)), ColourText(headertest::RightPieceOuter(row)));
        EXPECT_EQ(ColourText(target.At(16, row)), ColourText(kGround));
    }
}

// A stamp smaller than its bitmap crops rather than shrinks, so only column 0, rows 0..5, of the
// left piece appear. A stretch from 12 rows to 24 repeats each source row twice.
TEST_F(SkinPainter, PieceTakesTheStatedSize)
{
    {
        COffscreenDC image(dc, RECT{0, 0, 20, 30});
        image.FillSolidRect(RECT{0, 0, 20, 30}, kGround);
        CSkinPainter painter(dc, image, bitmaps);
        painter.StampBitmap(IDB_HEADER_LEFT, 0, 0, 1, 6);            // part of the piece
        painter.StretchBitmap(IDB_HEADER_BAND, 4, 0, 3, 24, 1, 12);  // twice as high
    }
    EXPECT_EQ(target.At(0, 5), headertest::LeftPieceOuter(5));
    EXPECT_EQ(target.At(0, 6), kGround);
    EXPECT_EQ(target.At(1, 0), kGround);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(ColourText(target.At(6, 2 * row)), ColourText(headertest::kBand[row])) << "row " << row;
        EXPECT_EQ(ColourText(target.At(6, 2 * row + 1)), ColourText(headertest::kBand[row])) << "row " << row;
    }
    EXPECT_EQ(target.At(7, 0), kGround);
}

TEST_F(SkinPainter, MissingBitmapDrawsNothingAndTheNextPieceStill)
{
    {
        COffscreenDC image(dc, RECT{0, 0, 20, 30});
        image.FillSolidRect(RECT{0, 0, 20, 30}, kGround);
        CSkinPainter painter(dc, image, bitmaps);
        // An id with no bitmap leaves the area as it was without stopping the painter: the piece
        // stamped next still shows its edge at column 10.
        painter.StampBitmap(9999, 0, 0, 10, 10);
        painter.StampBitmap(IDB_HEADER_LEFT, 10, 0, 2, 12);
    }
    EXPECT_EQ(target.At(5, 5), kGround);
    EXPECT_EQ(target.At(10, 5), headertest::kEdge);
}

}  // namespace
