// Column header of a skinned list: paints its own skin, keeps hidden columns
// from being dragged open, marks the sort column and stores column widths.
#pragma once
#include "controls/Dpi.h"
#include "controls/SkinPainterBitmaps.h"
#include "framework/Archive.h"
#include "framework/Dc.h"
#include "framework/HeaderCtrl.h"
#include "framework/RecordArray.h"
#include "listview/ColumnState.h"

class CSkinPainter;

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
    // Paints the skin at the sizes of `dpi` from then on.
    void SetDpi(UINT dpi);
    // How many pieces the header has loaded since it was made.
    int BitmapLoads() const { return m_bitmaps.Loads(); }
    // A count and one width per column, 32-bit little-endian each. Loading
    // applies the widths only when the count matches and every one was read.
    virtual void Serialize(CArchive& ar);
    BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
    void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
    BOOL OnSetCursor(HWND window, UINT hitTest, UINT message);
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    // Paints the same skin into a DC it is handed (PrintWindow, snapshots).
    LRESULT OnPrintClient(WPARAM dc, LPARAM flags);
    BOOL OnEraseBkgnd(HDC dc);
    DECLARE_MESSAGE_MAP()

private:
    int Px(int pixels) const { return ScaleForDpi(pixels, m_dpi); }
    UINT m_dpi = kBaseDpi;
    // Each scale's pieces, loaded at the first paint at that scale.
    CSkinBitmaps m_bitmaps;
    bool IsDividerGuarded() const { return m_bOnHiddenDivider || m_bResizeLocked; }
    // Over the drag-open zone of a hidden column other than column 0.
    BOOL IsOverHiddenDivider(CPoint point) const;
    // A hidden column other than the first: tracking it would drag it open.
    bool IsHiddenItem(int item) const;
    void PaintSkin(CDCHandle target);
    void PaintItem(CDCHandle image, CSkinPainter& painter, int index);
    void DrawSortArrow(HDC dc, const RECT& item) const;
};
