// Skin bitmaps kept for as long as their owner lives: each drawing of each
// scale is loaded on first use and never again, so a paint loads nothing.
// Every bitmap is released with this object.
#pragma once
#include "controls/Dpi.h"
#include "framework/Gdi.h"

#include <map>
#include <utility>

class CSkinBitmaps {
public:
    // Bitmap `id` of the drawing nearest to `dpi`; null when the program has
    // none (asked once: a missing piece is not looked for at every paint).
    HBITMAP At(UINT id, UINT dpi);
    // How many times a bitmap was loaded from the program's resources.
    int Loads() const { return m_loads; }

private:
    // By drawing (percent) and resource id.
    std::map<std::pair<int, UINT>, CBitmap> m_loaded;
    int m_loads = 0;
};
