#include "controls/SkinPainter.h"

CSkinPainter::CSkinPainter(CDCHandle target, CDCHandle destination, CSkinBitmaps& bitmaps, UINT dpi)
    : m_bitmaps(bitmaps), m_destination(destination), m_dpi(dpi), m_atBase(dpi == kBaseDpi)
{
    m_scratch.CreateCompatibleDC(target);
    // Only a DPI between two drawings stretches a piece: halftone keeps its
    // lines instead of dropping every other one.
    if (ScaleForDpi(100, dpi) != SkinScaleFor(dpi)) ::SetStretchBltMode(m_destination, HALFTONE);
}

template <class Copy> void CSkinPainter::Draw(UINT id, Copy copy)
{
    // A scroll bar repaints at every repeat step and drag move: a piece is
    // loaded once for its scale and only copied after that.
    const HBITMAP bitmap = m_bitmaps.At(id, m_dpi);
    BITMAP info{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info)) return;
    CSelectObject selected(m_scratch, bitmap);
    copy(info.bmWidth, info.bmHeight);
}

void CSkinPainter::StampBitmap(UINT id, int x, int y, int w, int h)
{
    Draw(id, [&](int drawnW, int drawnH) {
        if (m_atBase || (drawnW == w && drawnH == h))
            ::BitBlt(m_destination, x, y, w, h, m_scratch, 0, 0, SRCCOPY);
        else
            ::StretchBlt(m_destination, x, y, w, h, m_scratch, 0, 0, drawnW, drawnH, SRCCOPY);
    });
}

void CSkinPainter::StretchBitmap(UINT id, int x, int y, int w, int h, int srcW, int srcH)
{
    Draw(id, [&](int drawnW, int drawnH) {
        const int sw = m_atBase || srcW == 1 ? srcW : drawnW;
        const int sh = m_atBase || srcH == 1 ? srcH : drawnH;
        ::StretchBlt(m_destination, x, y, w, h, m_scratch, 0, 0, sw, sh, SRCCOPY);
    });
}
