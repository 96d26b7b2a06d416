// Display scale of a window. The skin is laid out in pixels at 96 DPI and
// drawn at 100, 125, 150, 175 and 200 %: every fixed size goes through
// ScaleForDpi, every skin bitmap through SkinBitmapId.
#pragma once
#include "framework/Afx.h"

#include <iterator>

inline constexpr UINT kBaseDpi = 96;

// The skin's drawings, in percent of 96 DPI.
inline constexpr int kSkinScales[] = {100, 125, 150, 175, 200};

// A length of the 96-DPI layout at `dpi`, rounded to the nearest pixel.
constexpr int ScaleForDpi(int pixels, UINT dpi)
{
    const long long scaled = static_cast<long long>(pixels) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}

// The drawing nearest to `dpi`, in percent; a tie takes the larger one, so a
// scaled drawing is more often shrunk than blown up.
constexpr int SkinScaleFor(UINT dpi)
{
    const long long wanted = static_cast<long long>(dpi) * 100;
    int best = kSkinScales[0];
    for (int scale : kSkinScales) {
        const long long distance = wanted - static_cast<long long>(scale) * kBaseDpi;
        const long long bestDistance = wanted - static_cast<long long>(best) * kBaseDpi;
        if ((distance < 0 ? -distance : distance) <= (bestDistance < 0 ? -bestDistance : bestDistance)) best = scale;
    }
    return best;
}

// The resource id of bitmap `id` drawn at `scale` percent: the 100 % drawing
// keeps its own id, the others follow 10000 apart (res/SkinScales.rc).
constexpr UINT SkinBitmapId(UINT id, int scale)
{
    for (UINT step = 0; step < std::size(kSkinScales); ++step)
        if (kSkinScales[step] == scale) return id + 10000 * step;
    return id;
}

// The DPI `window` is shown at: GetDpiForWindow where the system has it
// (Windows 10 1607 and later), looked up at run time so the program still
// starts on Windows 7; otherwise, or without a window, the system DPI.
UINT DpiOfWindow(HWND window);
