/*
 * Turns painted pixels into Picture values and compares them. Grab is the one path to pixels: it
 * blits or stretch-blits from a device context into a 32-bit top-down DIB section, flushes GDI,
 * then converts each pixel to a COLORREF; client captures and bitmap resources both go through it.
 * Part, CountDifferences, CountColour and ColourText work only on the returned Picture, which is
 * empty whenever a step fails.
 */
#include "tests/skin_pixels.h"

#include <cstdio>

#include "framework/Dc.h"
#include "framework/Wnd.h"
#include "tests/support/Pixels.h"

namespace skin {
namespace {

COLORREF FromDib(DWORD v)
{
    // DIB pixels hold blue in the low byte and red in bits 16-23, the reverse of COLORREF, so
    // 0x00FF0000 becomes RGB(255, 0, 0).
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Copies w x h pixels from (x, y) of `source` (stretched from sw x sh when
// given) into a 32-bit top-down picture.
Picture Grab(HDC source, int x, int y, int w, int h, int sw = 0, int sh = 0)
{
    Picture picture;
    if (w <= 0 || h <= 0) return picture;
    const BITMAPINFO info = harness::TopDownDibInfo(w, h);
    void* bits = nullptr;
    CDC memory;
    memory.CreateCompatibleDC(source);
    CBitmap dib;
    if (!dib.Attach(CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0))) return picture;
    CSelectObject selected(memory, dib.GetSafeHandle());
    const BOOL copied = sw ? memory.StretchBlt(0, 0, w, h, source, x, y, sw, sh, SRCCOPY)
                           : memory.BitBlt(0, 0, w, h, source, x, y, SRCCOPY);
    // Flushes queued GDI drawing so the bits read below are complete.
    GdiFlush();
    // On failure width and height stay 0, so the result is Empty().
    if (!copied) return picture;
    picture.width = w;
    picture.height = h;
    const auto* dwords = static_cast<const DWORD*>(bits);
    picture.pixels.reserve(static_cast<size_t>(w) * h);
    for (int i = 0; i < w * h; ++i) picture.pixels.push_back(FromDib(dwords[i]));
    return picture;
}

Picture FromResource(UINT id, int w, int h)
{
    CBitmap bitmap;
    BITMAP size{};
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&size)) return {};
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CSelectObject selected(memory, bitmap.GetSafeHandle());
    // A zero w means the bitmap's own size; otherwise the whole bitmap is stretched into w x h.
    return w ? Grab(memory, 0, 0, w, h, size.bmWidth, size.bmHeight) : Grab(memory, 0, 0, size.bmWidth, size.bmHeight);
}

}  // namespace

Picture Picture::Part(int x, int y, int w, int h) const
{
    Picture part;
    part.width = w;
    part.height = h;
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) part.pixels.push_back(At(column, row));
    return part;
}

Picture CaptureClient(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    CClientDC dc(CWnd::FromHandle(window));
    // A client rectangle starts at 0, 0, so right and bottom are its size.
    return Grab(dc, 0, 0, client.right, client.bottom);
}

Picture BitmapResource(UINT id)
{
    return FromResource(id, 0, 0);
}

Picture StretchedBitmapResource(UINT id, int w, int h)
{
    return FromResource(id, w, h);
}

int CountDifferences(const Picture& actual, const Picture& expected, std::string* first)
{
    if (first) first->clear();
    if (actual.width != expected.width || actual.height != expected.height) {
        if (first) *first = "sizes differ";
        // -1 keeps a size mismatch apart from any count of differing pixels.
        return -1;
    }
    int count = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            // Only the first difference in row order is described; the rest are just counted.
            if (count++ == 0 && first)
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + ColourText(actual.At(x, y)) +
                         " instead of " + ColourText(expected.At(x, y));
        }
    }
    return count;
}

int CountColour(const Picture& picture, COLORREF colour)
{
    int count = 0;
    for (COLORREF pixel : picture.pixels) count += pixel == colour;
    return count;
}

std::string ColourText(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

}  // namespace skin
