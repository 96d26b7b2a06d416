// Skinned vertical scroll bar standing in for a list's own: a 12-pixel STATIC
// window beside the list that reads and drives the list's scroll position.
#pragma once
#include "framework/ListCtrl.h"
#include "framework/Static.h"

class CSkinVScrollBar : public CStatic {
public:
    CListCtrl* m_pTarget = nullptr;
    bool m_bUpHeld = false;
    bool m_bDownHeld = false;
    bool m_bThumbHeld = false;
    int m_nThumbTop = 36;

    void SyncFromTarget();
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void ClampThumb();
    void DrawBar();

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(HDC dc);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollToThumb();
};
