/*
 * Wraps device contexts. CDC owns a memory DC and deletes it, while CPaintDC and CClientDC take a
 * window's DC in their constructor and give it back in their destructor.
 */
#include "framework/Dc.h"

#include "framework/Wnd.h"

void CDCHandle::FillSolidRect(const RECT& rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

BOOL CDC::CreateCompatibleDC(HDC dc)
{
    Attach(::CreateCompatibleDC(dc));
    return m_hDC != nullptr;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC) return FALSE;
    const BOOL ok = ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    return ok;
}

void CDC::Attach(HDC owned)
{
    // Attaching the DC already held returns early, because deleting it first would leave a dead
    // handle.
    if (owned == m_hDC) return;
    DeleteDC();
    m_hDC = owned;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd)
{
    m_hDC = ::GetDC(m_hWnd);
}

CClientDC::~CClientDC()
{
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
}
