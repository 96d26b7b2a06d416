#include "tests/skin_pixels.h"

#include <cstdio>

namespace skin {
namespace {

COLORREF FromDib(DWORD v)
{
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Copies w x h pixels from (x, y) of `source` into a 32-bit top-down picture.
Picture Grab(HDC source, int x, int y, int w, int h, bool stretch = false, int sw = 0, int sh = 0)
{
    Picture picture;
    if (w <= 0 || h <= 0) return picture;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib) {
        HGDIOBJ old = SelectObject(memory, dib);
        const BOOL ok = stretch ? StretchBlt(memory, 0, 0, w, h, source, x, y, sw, sh, SRCCOPY)
                                : BitBlt(memory, 0, 0, w, h, source, x, y, SRCCOPY);
        GdiFlush();
        if (ok) {
            picture.width = w;
            picture.height = h;
            const auto* dwords = static_cast<const DWORD*>(bits);
            picture.pixels.reserve(static_cast<size_t>(w) * h);
            for (int i = 0; i < w * h; ++i) picture.pixels.push_back(FromDib(dwords[i]));
        }
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    return picture;
}

Picture FromResource(UINT id, int w, int h)
{
    HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!bitmap) return {};
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    Picture picture = w ? Grab(memory, 0, 0, w, h, true, size.bmWidth, size.bmHeight)
                        : Grab(memory, 0, 0, size.bmWidth, size.bmHeight);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return picture;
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
    HDC dc = GetDC(window);
    Picture picture = Grab(dc, 0, 0, client.right, client.bottom);
    ReleaseDC(window, dc);
    return picture;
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
        return -1;
    }
    int count = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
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
