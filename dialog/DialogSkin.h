// The main dialog's frame: bitmap pieces stretched over its edges.
#pragma once
#include "controls/Dpi.h"
#include "framework/Dc.h"
#include "framework/Types.h"

// Height of the caption strip and sizes of the caption buttons, in pixels
// at 96 DPI.
inline constexpr int kCaptionHeight = 21;
inline constexpr int kCloseButtonWidth = 25;
inline constexpr int kHelpButtonWidth = 17;

// One bitmap resource, from the skin's drawing nearest to `dpi`, stretched
// over `rect`; nothing when the DC is null or the bitmap does not load.
void DrawBitmapPiece(CDCHandle dc, UINT bitmapId, CRect rect, UINT dpi = kBaseDpi);

// A scale of the dialog's layout, num / den, rounded to the nearest pixel.
struct LayoutRatio {
    int num, den;
    int Of(int v) const { return ::MulDiv(v, num, den); }
};
