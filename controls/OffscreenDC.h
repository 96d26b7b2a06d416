// A memory DC with a bitmap of the painted area; its destructor copies the
// finished picture to the target in one block transfer, so a control's paint
// reaches the screen at once and never flickers.
#pragma once
#include "framework/Dc.h"
#include "framework/Gdi.h"

#include <optional>

class COffscreenDC : public CDC {
public:
    // rect is in target coordinates, and so is all drawing on this DC: the
    // viewport origin maps rect's corner onto the bitmap's first pixel.
    COffscreenDC(CDCHandle target, const RECT& rect);
    ~COffscreenDC();

private:
    CDCHandle m_target;
    RECT m_rect;
    CBitmap m_bitmap;
    // Declared after the bitmap: the old bitmap goes back before this one is deleted.
    std::optional<CSelectObject> m_selected;
};
