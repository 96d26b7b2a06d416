#include "controls/SkinPainter.h"

CSkinPainter::CSkinPainter(CDCHandle target, CDCHandle destination) : m_destination(destination)
{
    m_scratch.CreateCompatibleDC(target);
}

template <class Copy> void CSkinPainter::Draw(UINT id, Copy copy)
{
    // A scroll bar repaints at every repeat step and drag move: the pieces
    // load as they are stored, sparing a conversion per piece.
    m_bitmap.LoadDibBitmap(id);
    {
        CSelectObject selected(m_scratch, m_bitmap.GetSafeHandle());
        copy();
    }
    m_bitmap.DeleteObject();
}

void CSkinPainter::StampBitmap(UINT id, int x, int y, int w, int h)
{
    Draw(id, [&] { ::BitBlt(m_destination, x, y, w, h, m_scratch, 0, 0, SRCCOPY); });
}

void CSkinPainter::StretchBitmap(UINT id, int x, int y, int w, int h, int srcW, int srcH)
{
    Draw(id, [&] { ::StretchBlt(m_destination, x, y, w, h, m_scratch, 0, 0, srcW, srcH, SRCCOPY); });
}
