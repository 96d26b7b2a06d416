// Skinned horizontal scroll bar standing in for a list's own: a 12-pixel
// STATIC window below the list that reads and drives its scroll position.
#pragma once
#include "framework/ListCtrl.h"
#include "framework/Static.h"

class CSkinHScrollBar : public CStatic {
public:
    bool m_bRightHeld = false;
    bool m_bLeftHeld = false;
    bool m_bThumbHeld = false;
    int m_nThumbLeft = 25;
    CListCtrl* m_pTarget = nullptr;

    void SyncFromTarget();
    void LineLeft();
    void LineRight();
    void PageLeft();
    void PageRight();
    void ClampThumb();
    void DrawBar();

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollToPointer(int x);
};
