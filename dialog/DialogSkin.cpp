// The main dialog in its skin: the frame, the buttons' faces and the lists at
// the dialog's display scale, and dragging the window by its surface.
#include "dialog/QuellanDlg.h"

#include "dialog/ButtonFaces.h"

void CQuellanDlg::OnPaint()
{
    m_frame.Paint(*this);
}

void CQuellanDlg::SetButtonFaces()
{
    for (CSkinButton* button : {&m_btnUpdate, &m_btnReveal, &m_btnHide, &m_btnSaveGroup, &m_btnSave, &m_btnCancel})
        SetFaces(*button, kTextButtonFaces, Dpi());
    SetFaces(m_btnClose, kCloseFaces, Dpi());
    SetFaces(m_btnHelp, kHelpFaces, Dpi());
}

// Faces, lists and caption buttons at the frame's scale.
void CQuellanDlg::ApplyDpi()
{
    SetButtonFaces();
    m_listVisible.SetDpi(Dpi());
    m_listHidden.SetDpi(Dpi());
    m_frame.PlaceCaptionButtons(*this, m_btnClose, &m_btnHelp);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The lists make their own font: their rows follow it.
LRESULT CQuellanDlg::OnDpiChanged(WPARAM dpis, LPARAM suggested)
{
    if (m_frame.TakeDpiChange(*this, dpis, suggested, {m_listVisible.m_hWnd, m_listHidden.m_hWnd})) ApplyDpi();
    return 0;
}

// A press on the dialog's own surface moves the window as its caption would.
void CQuellanDlg::OnLButtonDown(UINT, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}
