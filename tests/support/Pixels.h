// Reading the pixels a window, a DC or a bitmap resource shows: pixels that
// the behaviour is about, never whole golden images. Colours are COLORREF
// values throughout, and ColourText is their one text for failure messages.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

enum class PixelSource {
    PrintWindow,  // PrintWindow(PW_CLIENTONLY): WM_PRINT, the window paints into our DC
    PrintClient,  // WM_PRINTCLIENT straight to the window
    Screen,       // what the window's surface on the display holds now (its own DC)
};

// "RGB(1, 2, 3)"
std::string ColourText(COLORREF colour);

// A client area, DC or bitmap read once, then looked at pixel by pixel.
class Capture {
public:
    Capture() = default;
    // `dibPixels`: top-down rows of 0x00RRGGBB, as a 32-bit DIB holds them.
    Capture(int width, int height, const std::vector<uint32_t>& dibPixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;
    // How many pixels (of the rectangle) have this colour.
    int Count(COLORREF colour, const RECT& area) const;
    int Count(COLORREF colour) const;
    // The w x h block from (x, y); CLR_INVALID where it reaches outside.
    Capture Part(int x, int y, int w, int h) const;
    // Writes a 32-bit .bmp, for a look when a case fails.
    bool Save(const std::wstring& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;  // rows from the top
};

Capture CaptureClient(HWND window, PixelSource source = PixelSource::PrintWindow);
Capture CaptureDC(HDC dc, int width, int height);
// The whole display as it is now.
Capture CaptureScreen();
// A bitmap resource of the test executable (the program's skin) at its own
// size, or stretched to width x height in a fresh DC's stretch mode, as a
// control that stretches it without changing the mode draws it.
Capture CaptureBitmap(UINT id);
Capture CaptureBitmap(UINT id, int width, int height);

COLORREF ReadPixel(HWND window, int x, int y, PixelSource source = PixelSource::PrintWindow);
COLORREF ReadPixel(HDC dc, int x, int y);

// Pixels that differ (-1 when the sizes do), and the first difference as text
// ("" when none).
int CountDifferences(const Capture& actual, const Capture& expected, std::string* first = nullptr);
// Whether the w x h block of `picture` at (x, y) is the block of `piece` at
// (0, 0); false when either block reaches outside its picture.
bool Shows(const Capture& picture, const Capture& piece, int x, int y, int w, int h);

// A 32-bit DIB section selected into a memory DC: draw into Dc(), then read
// pixels back (At reads one, Read takes them all).
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(1, 2, 3));
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const;
    void Fill(COLORREF colour);
    Capture Read() const;

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    const uint32_t* m_bits = nullptr;
};

// One pixel of a 32-bit DIB (0x00RRGGBB) as a colour.
constexpr COLORREF DibColour(uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The header of a 32-bit top-down DIB section of this size, whose pixels read
// as 0x00RRGGBB in rows from the top.
BITMAPINFO TopDownDibInfo(int width, int height);

}  // namespace harness
