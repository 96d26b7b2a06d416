/*
 * Double buffering: the constructor gives drawing a bitmap the size of the rectangle, and the
 * destructor copies that bitmap to the target.
 */
#include "controls/OffscreenDC.h"

COffscreenDC::COffscreenDC(CDCHandle target, const RECT& rect) : m_target(target), m_rect(rect)
{
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    m_selected.emplace(m_hDC, m_bitmap.GetSafeHandle());
    // Shifts the origin so that target coordinates land on the bitmap.
    SetViewportOrg(-rect.left, -rect.top);
}

COffscreenDC::~COffscreenDC()
{
    const int w = m_rect.right - m_rect.left;
    const int h = m_rect.bottom - m_rect.top;
    ::BitBlt(m_target, m_rect.left, m_rect.top, w, h, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
}
