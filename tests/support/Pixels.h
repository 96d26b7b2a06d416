// Reading the pixels a window or a DC shows: pixels that the behaviour is
// about, never whole golden images.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace harness {

enum class PixelSource {
    PrintWindow,  // PrintWindow(PW_CLIENTONLY): WM_PRINT, the window paints into our DC
    PrintClient,  // WM_PRINTCLIENT straight to the window
    Screen,       // what the window's surface on the display holds now
};

// A client area or DC read once, then looked at pixel by pixel.
class Capture {
public:
    Capture() = default;
    Capture(int width, int height, std::vector<uint32_t> pixels);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    // CLR_INVALID outside the picture.
    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle have this colour.
    int Count(COLORREF colour, const RECT& area) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;  // top-down rows of 0x00RRGGBB
};

Capture CaptureClient(HWND window, PixelSource source = PixelSource::PrintWindow);
Capture CaptureDC(HDC dc, int width, int height);

COLORREF ReadPixel(HWND window, int x, int y, PixelSource source = PixelSource::PrintWindow);
COLORREF ReadPixel(HDC dc, int x, int y);

// The header of a 32-bit top-down DIB section of this size, whose pixels read
// as 0x00RRGGBB in rows from the top.
BITMAPINFO TopDownDibInfo(int width, int height);

}  // namespace harness
