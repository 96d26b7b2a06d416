// Column header of a skinned list: paints its own skin, keeps hidden columns
// from being dragged open, marks the sort column and stores column widths.
#pragma once
#include "framework/Archive.h"
#include "framework/HeaderCtrl.h"
#include "framework/RecordArray.h"
#include "listview/ColumnState.h"

class CSkinHeaderCtrl : public CHeaderCtrl {
public:
    CSkinHeaderCtrl() : m_columnStates(kGrownColumnState) {}
    ~CSkinHeaderCtrl() override;

    CRecordArray<ColumnState> m_columnStates;
    int m_nSortColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bResizeLocked = FALSE;
    BOOL m_bOnHiddenDivider = FALSE;

    void SetSortIndicator(int column, BOOL ascending);
    virtual void Serialize(CArchive& ar);
    BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    DECLARE_MESSAGE_MAP()
};
