// A memory DC with a bitmap of the painted area; its destructor copies the
// finished picture to the target in one block transfer, so a control's paint
// reaches the screen at once and never flickers.
#pragma once
#include "framework/Dc.h"

class COffscreenDC : public CDC {
public:
    // rect is in target coordinates; the bitmap uses the same coordinates.
    COffscreenDC(CDC* target, const RECT& rect);
    ~COffscreenDC() override;

private:
    CBitmap* m_pBitmap;
    HGDIOBJ m_pOldBitmap;
    CDC* m_pTargetDC;
    RECT m_rect;
};
