// The skin bitmaps and the icon as the program's executable carries them:
// loaded from this executable's own resources, the way the controls load them.
#include <windows.h>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "framework/Gdi.h"
#include "res/resource.h"
#include "tests/support/Pixels.h"

namespace {

using harness::ColourText;

// Returns the given bitmap when a handle was loaded and null otherwise, so a missing resource
// fails the ASSERT instead of crashing.
CBitmap* LoadSkin(CBitmap& bitmap, UINT id)
{
    bitmap.Attach(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
    return bitmap.GetSafeHandle() ? &bitmap : nullptr;
}

// --- sizes and format ---

struct SkinSize {
    UINT id;
    int width, height;
};

// googletest uses this to name each parameter in test output and failure messages.
void PrintTo(const SkinSize& s, std::ostream* out)
{
    *out << "bitmap " << s.id << " (" << s.width << " x " << s.height << ")";
}

// Width and height are in pixels. The 29 entries each become one instance of the parameterised
// tests.
constexpr SkinSize kSkinSizes[] = {
    {IDB_HEADER_BAND, 1, 12},        {IDB_HEADER_LEFT, 2, 12},        {IDB_HEADER_RIGHT, 2, 12},
    {IDB_VSCROLL_UP, 12, 26},        {IDB_HSCROLL_LEFT, 26, 12},      {IDB_HSCROLL_RIGHT, 26, 12},
    {IDB_HSCROLL_TRACK, 1, 12},      {IDB_HSCROLL_THUMB, 26, 12},     {IDB_VSCROLL_BOTTOM, 11, 11},
    {IDB_VSCROLL_DOWN, 12, 26},      {IDB_VSCROLL_TRACK, 12, 1},      {IDB_VSCROLL_THUMB, 12, 26},
    {IDB_VSCROLL_TOP, 12, 11},       {IDB_BUTTON_HOVER, 66, 21},      {IDB_BUTTON_NORMAL, 66, 21},
    {IDB_BUTTON_PRESSED, 66, 21},    {IDB_CLOSE_HOVER, 25, 21},       {IDB_CLOSE_NORMAL, 25, 21},
    {IDB_CLOSE_PRESSED, 25, 21},     {IDB_HELP_HOVER, 17, 21},        {IDB_HELP_NORMAL, 17, 21},
    {IDB_HELP_PRESSED, 17, 21},      {IDB_FRAME_BOTTOM_LEFT, 5, 5},   {IDB_FRAME_BOTTOM, 811, 5},
    {IDB_FRAME_BOTTOM_RIGHT, 5, 5},  {IDB_FRAME_CAPTION, 794, 21},    {IDB_FRAME_LEFT, 3, 401},
    {IDB_FRAME_RIGHT, 3, 412},       {IDB_FRAME_CAPTION_LEFT, 3, 21},
};

class ResourcesSkinBitmap : public ::testing::TestWithParam<SkinSize> {};

TEST_P(ResourcesSkinBitmap, LoadsAtItsSize)
{
    CBitmap bitmap;
    ASSERT_NE(nullptr, LoadSkin(bitmap, GetParam().id));
    BITMAP info{};
    ASSERT_NE(0, bitmap.GetBitmap(&info));
    EXPECT_EQ(GetParam().width, info.bmWidth);
    EXPECT_EQ(GetParam().height, info.bmHeight);
}

TEST_P(ResourcesSkinBitmap, IsStoredWith24BitsPerPixel)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(GetParam().id), RT_BITMAP);
    ASSERT_NE(nullptr, found);
    // This makes sure the header's bytes lie inside the resource before they are read.
    ASSERT_GE(SizeofResource(module, found), sizeof(BITMAPINFOHEADER));
    const auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(24, header->biBitCount);
    // BI_RGB means uncompressed pixels.
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), header->biCompression);
    EXPECT_EQ(GetParam().width, header->biWidth);
    // A positive biHeight marks bottom-up rows. A top-down bitmap would store the height negated.
    EXPECT_EQ(GetParam().height, header->biHeight) << "rows stored bottom-up";
}

INSTANTIATE_TEST_SUITE_P(EverySkinPiece, ResourcesSkinBitmap, ::testing::ValuesIn(kSkinSizes));

// --- exact pixels of the header pieces ---

constexpr COLORREF kEdge = RGB(35, 96, 177);
// Row colours from top to bottom. Rows 0 and 11 are the edge colour.
constexpr COLORREF kBand[12] = {
    kEdge,              RGB(248, 252, 255), RGB(230, 245, 255), RGB(214, 237, 255),
    RGB(204, 232, 255), RGB(195, 228, 255), RGB(190, 226, 255), RGB(183, 222, 255),
    RGB(174, 218, 255), RGB(166, 212, 255), RGB(176, 226, 251), kEdge};

// The result is indexed [x][y]. The band is one column. The left piece is an edge column then a
// band column, each with its own bottom pixel. Every other id gets band then edge. For example,
// pixel (0, 11) of the left piece must be RGB(36, 96, 176) rather than kEdge.
std::vector<std::vector<COLORREF>> HeaderColumns(UINT id)
{
    std::vector<COLORREF> band(kBand, kBand + 12);
    std::vector<COLORREF> edge(12, kEdge);
    switch (id) {
    case IDB_HEADER_BAND:
        return {band};
    case IDB_HEADER_LEFT: {
        std::vector<COLORREF> outer = edge, inner = band;
        outer[11] = RGB(36, 96, 176);
        inner[11] = RGB(37, 96, 174);
        return {outer, inner};
    }
    default:
        return {band, edge};
    }
}

class ResourcesHeaderPixels : public ::testing::TestWithParam<UINT> {};

TEST_P(ResourcesHeaderPixels, AreExactlyTheHeadersColours)
{
    const harness::Capture pixels = harness::CaptureBitmap(GetParam());
    const auto columns = HeaderColumns(GetParam());
    // The column count must equal the bitmap width: 1 for the band and 2 for each end piece, as in
    // kSkinSizes.
    ASSERT_EQ(static_cast<int>(columns.size()), pixels.Width());
    ASSERT_EQ(12, pixels.Height());
    for (int x = 0; x < pixels.Width(); ++x)
        for (int y = 0; y < 12; ++y)
            EXPECT_EQ(ColourText(columns[x][y]), ColourText(pixels.At(x, y))) << "at (" << x << ", " << y << ")";
}

INSTANTIATE_TEST_SUITE_P(BandAndEdges, ResourcesHeaderPixels,
                         ::testing::Values(IDB_HEADER_BAND, IDB_HEADER_LEFT, IDB_HEADER_RIGHT));

// --- the caption strip ---

TEST(ResourcesCaption, StripIsTheSameInEveryColumn)
{
    const harness::Capture strip = harness::CaptureBitmap(IDB_FRAME_CAPTION);
    ASSERT_EQ(21, strip.Height());
    // Every column is compared with column 0. ASSERT stops at the first mismatch instead of
    // reporting all 794 columns.
    for (int x = 1; x < strip.Width(); ++x)
        for (int y = 0; y < 21; ++y)
            ASSERT_EQ(ColourText(strip.At(0, y)), ColourText(strip.At(x, y))) << "at (" << x << ", " << y << ")";
}

TEST(ResourcesCaption, StripRunsFromOutlineThroughGradient)
{
    const harness::Capture strip = harness::CaptureBitmap(IDB_FRAME_CAPTION);
    ASSERT_EQ(21, strip.Height());
    // Rows 0, 1, 3, 19 and 20 are pinned exactly. Row 2 is left unchecked.
    EXPECT_EQ(ColourText(RGB(30, 62, 147)), ColourText(strip.At(0, 0)));
    EXPECT_EQ(ColourText(RGB(164, 218, 248)), ColourText(strip.At(0, 1)));
    EXPECT_EQ(ColourText(RGB(21, 119, 211)), ColourText(strip.At(0, 3)));
    EXPECT_EQ(ColourText(RGB(116, 194, 249)), ColourText(strip.At(0, 19)));
    EXPECT_EQ(ColourText(RGB(87, 162, 220)), ColourText(strip.At(0, 20)));
    // From row 3 to row 19, no channel may darken from one row to the next.
    for (int y = 4; y <= 19; ++y) {
        EXPECT_GE(GetRValue(strip.At(0, y)), GetRValue(strip.At(0, y - 1))) << "row " << y;
        EXPECT_GE(GetGValue(strip.At(0, y)), GetGValue(strip.At(0, y - 1))) << "row " << y;
        EXPECT_GE(GetBValue(strip.At(0, y)), GetBValue(strip.At(0, y - 1))) << "row " << y;
    }
}

// --- outlines that meet the neighbouring pieces ---

struct Probe {
    UINT id;
    int x, y;
    COLORREF colour;
};

void PrintTo(const Probe& p, std::ostream* out)
{
    *out << "bitmap " << p.id << " at (" << p.x << ", " << p.y << ")";
}

constexpr COLORREF kFrameLine = RGB(30, 62, 147);
constexpr COLORREF kButtonLine = RGB(35, 96, 177);
constexpr COLORREF kBarLine = RGB(36, 96, 176);
constexpr COLORREF kFill = RGB(170, 225, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each probe checks a single pixel at a position inside its bitmap.
constexpr Probe kProbes[] = {
    // The dialog's outer edge.
    {IDB_FRAME_CAPTION_LEFT, 2, 0, kFrameLine},  {IDB_FRAME_CAPTION_LEFT, 0, 10, kFrameLine},
    {IDB_FRAME_LEFT, 0, 200, kFrameLine},        {IDB_FRAME_LEFT, 1, 200, kFill},
    {IDB_FRAME_RIGHT, 2, 200, kFrameLine},       {IDB_FRAME_RIGHT, 1, 200, kFill},
    {IDB_FRAME_BOTTOM, 400, 4, kFrameLine},      {IDB_FRAME_BOTTOM, 400, 2, kFill},
    {IDB_FRAME_BOTTOM_LEFT, 0, 0, kFrameLine},   {IDB_FRAME_BOTTOM_LEFT, 4, 4, kFrameLine},
    {IDB_FRAME_BOTTOM_RIGHT, 4, 0, kFrameLine},  {IDB_FRAME_BOTTOM_RIGHT, 0, 4, kFrameLine},
    {IDB_CLOSE_NORMAL, 12, 0, kFrameLine},       {IDB_CLOSE_NORMAL, 24, 10, kFrameLine},
    {IDB_HELP_NORMAL, 8, 0, kFrameLine},
    // Text buttons: border and the white top of the gradient.
    {IDB_BUTTON_NORMAL, 33, 0, kButtonLine},     {IDB_BUTTON_NORMAL, 0, 10, kButtonLine},
    {IDB_BUTTON_NORMAL, 33, 1, kWhite},          {IDB_BUTTON_HOVER, 33, 1, kWhite},
    {IDB_BUTTON_PRESSED, 33, 19, kWhite},        {IDB_BUTTON_PRESSED, 65, 10, kButtonLine},
    // Scroll-bar pieces.
    {IDB_VSCROLL_TRACK, 0, 0, kBarLine},         {IDB_VSCROLL_TRACK, 11, 0, kBarLine},
    {IDB_HSCROLL_TRACK, 0, 0, kBarLine},         {IDB_HSCROLL_TRACK, 0, 11, kBarLine},
    {IDB_VSCROLL_UP, 0, 12, kBarLine},           {IDB_VSCROLL_DOWN, 11, 12, kBarLine},
    {IDB_VSCROLL_THUMB, 6, 0, kBarLine},         {IDB_HSCROLL_THUMB, 0, 6, kBarLine},
    {IDB_HSCROLL_LEFT, 12, 0, kBarLine},         {IDB_HSCROLL_RIGHT, 12, 11, kBarLine},
    {IDB_VSCROLL_TOP, 6, 0, kBarLine},           {IDB_VSCROLL_BOTTOM, 10, 5, kBarLine},
};

class ResourcesSkinOutline : public ::testing::TestWithParam<Probe> {};

TEST_P(ResourcesSkinOutline, HasItsColour)
{
    const harness::Capture pixels = harness::CaptureBitmap(GetParam().id);
    // These guards keep At within the capture when a probe names a point outside it.
    ASSERT_LT(GetParam().x, pixels.Width());
    ASSERT_LT(GetParam().y, pixels.Height());
    EXPECT_EQ(ColourText(GetParam().colour), ColourText(pixels.At(GetParam().x, GetParam().y)));
}

INSTANTIATE_TEST_SUITE_P(FrameButtonsAndBars, ResourcesSkinOutline, ::testing::ValuesIn(kProbes));

// --- the caption buttons carry a white glyph; pressed moves it ---

int WhitePixels(const harness::Capture& face, int* sumX, int* sumY)
{
    int count = 0;
    *sumX = *sumY = 0;
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x)
            if (face.At(x, y) == kWhite) ++count, *sumX += x, *sumY += y;
    return count;
}

TEST(ResourcesCaptionButtons, PressedFaceShiftsTheGlyphDownAndRight)
{
    for (auto [normalId, pressedId] : {std::pair{IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED},
                                       std::pair{IDB_HELP_NORMAL, IDB_HELP_PRESSED}}) {
        SCOPED_TRACE("faces " + std::to_string(normalId) + ", " + std::to_string(pressedId));
        int nx, ny, px, py;
        const int normal = WhitePixels(harness::CaptureBitmap(normalId), &nx, &ny);
        const int pressed = WhitePixels(harness::CaptureBitmap(pressedId), &px, &py);
        // More than 10 white pixels keeps an empty face from passing the shift check.
        ASSERT_GT(normal, 10);
        // An equal count means the same glyph, only moved.
        ASSERT_EQ(normal, pressed);
        // A shift of one pixel right and down raises each sum by the count. For example, 20 white
        // pixels with a normal sumX of 200 need a pressed sumX of 220.
        EXPECT_EQ(nx + normal, px);
        EXPECT_EQ(ny + normal, py);
    }
}

// --- the program icon ---

TEST(ResourcesIcon, HoldsLargeAndSmallImages)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON);
    ASSERT_NE(nullptr, found);
    const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(nullptr, dir);
    // In the group-icon directory, the little-endian entry count sits at offset 4, after the
    // reserved and type words.
    const int count = dir[4] | dir[5] << 8;
    ASSERT_EQ(2, count);
    std::vector<int> sizes;
    // Entries are 14 bytes each and start at offset 6. Their first byte is the width, so 32 then
    // 16 is the stored order.
    for (int i = 0; i < count; ++i) sizes.push_back(dir[6 + 14 * i]);  // GRPICONDIRENTRY.bWidth
    EXPECT_EQ((std::vector<int>{32, 16}), sizes);

    for (int size : {32, 16}) {
        // Asking for each size exactly checks that both images load, not just the nearest one
        // stretched.
        HICON icon = static_cast<HICON>(
            LoadImageW(module, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
        EXPECT_NE(nullptr, icon) << size;
        // Only a loaded icon is destroyed. A failed load has already been reported.
        if (icon) DestroyIcon(icon);
    }
}

}  // namespace
