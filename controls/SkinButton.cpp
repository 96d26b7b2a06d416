#include "controls/SkinButton.h"

#include "framework/Dc.h"

namespace {

enum FaceState { kNormal = 0, kPressed = 1, kHover = 2 };

}  // namespace

BEGIN_MESSAGE_MAP(CSkinButton, CBitmapButton)
    msg::MouseMove<&CSkinButton::OnMouseMove>(),
    msg::LButtonDown<&CSkinButton::OnLButtonDown>(),
    msg::LButtonUp<&CSkinButton::OnLButtonUp>(),
END_MESSAGE_MAP()

BOOL CSkinButton::SetBitmaps(UINT normal, UINT pressed, UINT hover, UINT dpi)
{
    const int scale = SkinScaleFor(dpi);
    m_faceDpi = dpi;
    if (m_bDrawCaption)
        m_strCaption = GetWindowText();
    m_bmpNormal.DeleteObject();
    m_bmpPressed.DeleteObject();
    m_bmpHover.DeleteObject();
    // Stop at the first face that does not load; the later ones stay empty.
    if (!m_bmpNormal.LoadBitmap(SkinBitmapId(normal, scale)))
        return FALSE;
    if (pressed && !m_bmpPressed.LoadBitmap(SkinBitmapId(pressed, scale)))
        return FALSE;
    if (hover && !m_bmpHover.LoadBitmap(SkinBitmapId(hover, scale)))
        return FALSE;
    return TRUE;
}

void CSkinButton::SetState(int state)
{
    m_nState = state;
    EnableWindow(TRUE);
    // The system redraws the button only when its pushed look changes.
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(state), 0);
}

void CSkinButton::BeginHover()
{
    m_bTracking = TRUE;
    m_nState = kHover;
    // Holding the capture brings the move that leaves the button.
    ::SetCapture(m_hWnd);
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
}

void CSkinButton::EndHover()
{
    m_nState = kNormal;
    m_bTracking = FALSE;
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
    ::ReleaseCapture();
}

void CSkinButton::OnMouseMove(UINT, CPoint point)
{
    Default();
    const bool capturing = m_bTracking && ::GetCapture() == m_hWnd;
    if (m_nState == kNormal && !capturing) {
        BeginHover();
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (m_nState == kHover && !client.PtInRect(point))
        EndHover();
}

void CSkinButton::OnLButtonDown(UINT, CPoint)
{
    SetState(kPressed);
    Default();
}

void CSkinButton::OnLButtonUp(UINT, CPoint)
{
    SetState(kPressed);
    // The system button sends BN_CLICKED here when released over it.
    Default();
    SetState(kNormal);
}

void CSkinButton::DrawItem(DRAWITEMSTRUCT* item)
{
    CDCHandle dc(item->hDC);  // the caller releases it
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CSaveDC saved(dc);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_WINDOWFRAME));

    const CBitmap& face = m_nState == kPressed ? m_bmpPressed : m_nState == kHover ? m_bmpHover : m_bmpNormal;
    BITMAP info{};
    if (!face.GetSafeHandle() || !face.GetBitmap(&info))
        return;
    CSelectObject selected(memory, face.GetSafeHandle());
    if (!selected.Ok())
        return;

    const CRect rect(item->rcItem);
    if (m_bDrawCaption) {
        if (!dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, info.bmWidth,
                           info.bmHeight, SRCCOPY))
            return;
        CRect textRect(rect);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(m_strCaption, m_strCaption.GetLength(), textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else if (m_faceDpi == kBaseDpi || (info.bmWidth == rect.Width() && info.bmHeight == rect.Height())) {
        dc.BitBlt(0, 0, rect.Width(), rect.Height(), memory, 0, 0, SRCCOPY);
    } else {
        // A DPI between two drawings: the nearest one, fitted to the button.
        CSaveDC mode(dc);
        ::SetStretchBltMode(dc, HALFTONE);
        dc.StretchBlt(0, 0, rect.Width(), rect.Height(), memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    if (ShowsFocusCue(item->itemState)) DrawFocusCue(dc, rect);
}

// The system's rule: the cue shows only while the button has the focus and
// the window shows keyboard cues (after the keyboard was used in it).
bool CSkinButton::ShowsFocusCue(UINT itemState) const
{
    if (!(itemState & ODS_FOCUS) || (itemState & ODS_NOFOCUSRECT)) return false;
    return !(SendMessage(WM_QUERYUISTATE) & UISF_HIDEFOCUS);
}

// A dotted frame inside the face's rim, drawn over whatever the face shows.
void CSkinButton::DrawFocusCue(CDCHandle dc, CRect rect)
{
    const int inset = rect.Width() >= kFocusInsetMinWidth && rect.Height() >= kFocusInsetMinWidth ? 3 : 2;
    rect.DeflateRect(inset, inset);
    if (rect.IsRectEmpty()) return;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkColor(RGB(255, 255, 255));
    dc.DrawFocusRect(&rect);
}
