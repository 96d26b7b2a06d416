// Pictures for pixel checks: a window's client area as it is painted now, and
// bitmap resources of the test executable (the program's own skin).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace skin {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the top, RGB() values

    bool Empty() const { return pixels.empty(); }
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // The part from (x, y) of size w x h.
    Picture Part(int x, int y, int w, int h) const;
};

// The window's client area, read from the window's own DC.
Picture CaptureClient(HWND window);
// A bitmap resource at its own size.
Picture BitmapResource(UINT id);
// A bitmap resource stretched to w x h with the DC's default stretch mode, as
// a control that stretches it without changing the mode draws it.
Picture StretchedBitmapResource(UINT id, int w, int h);

// Pixels that differ, and a description of the first one ("" when none).
int CountDifferences(const Picture& actual, const Picture& expected, std::string* first = nullptr);
int CountColour(const Picture& picture, COLORREF colour);
std::string ColourText(COLORREF colour);

}  // namespace skin
