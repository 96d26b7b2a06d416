// The main dialog's frame: bitmap pieces stretched over its edges.
#pragma once
#include "controls/Dpi.h"
#include "controls/DpiLayout.h"
#include "framework/Dc.h"
#include "framework/Types.h"

#include <vector>

// Height of the caption strip and sizes of the caption buttons, in pixels
// at 96 DPI.
inline constexpr int kCaptionHeight = 21;
inline constexpr int kCloseButtonWidth = 25;
inline constexpr int kHelpButtonWidth = 17;

// The dialog's children as the dialog manager created them, and the layout
// they make: every scale's layout is made from this one.
struct CreatedLayout {
    std::vector<HWND> children;
    TemplateLayout layout;
    // The DPI the dialog and its font were made for.
    UINT dpi = kBaseDpi;
};
