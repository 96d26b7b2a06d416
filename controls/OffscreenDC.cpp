#include "controls/OffscreenDC.h"

COffscreenDC::COffscreenDC(CDC* target, const RECT& rect)
    : m_pBitmap(new CBitmap), m_pOldBitmap(nullptr), m_pTargetDC(target), m_rect(rect)
{
    CreateCompatibleDC(target);
    m_pBitmap->CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    m_pOldBitmap = SelectObject(m_pBitmap->GetSafeHandle());
}

COffscreenDC::~COffscreenDC()
{
    int w = m_rect.right - m_rect.left;
    int h = m_rect.bottom - m_rect.top;
    ::BitBlt(m_pTargetDC->m_hDC, m_rect.left, m_rect.top, w, h, m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    if (m_pOldBitmap) SelectObject(m_pOldBitmap);
    delete m_pBitmap;
}
