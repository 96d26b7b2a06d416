// Report list of windows: columns from a layout text, hidden columns, saved
// widths, owned row texts, its own selection colours, off-screen painting and
// two skinned scroll bars that follow it.
#pragma once
#include "controls/SkinHScrollBar.h"
#include "controls/SkinVScrollBar.h"
#include "framework/ListCtrl.h"
#include "framework/String.h"
#include "listview/RowData.h"
#include "listview/SkinHeaderCtrl.h"

#include <cstdint>

class CSkinListCtrl : public CListCtrl {
public:
    CSkinListCtrl() = default;
    ~CSkinListCtrl() override;

    std::uint8_t m_bAutoFreeRows = 1;
    COLORREF m_crSelText = RGB(255, 255, 255);
    COLORREF m_crSelBack = RGB(10, 36, 106);
    CSkinVScrollBar m_vertBar;
    CSkinHScrollBar m_horzBar;
    CSkinHeaderCtrl m_header;
    int m_nColumns = 0;
    int m_nSortColumn = -1;
    BOOL m_bAscending = TRUE;

    void SetupScrollBars();
    void PlaceScrollBars();
    BOOL ApplyColumnSpec(const CString& spec);
    int InsertTrackedColumn(int column, const wchar_t* heading, BOOL hidden, int format, int width, int subItem);
    int InsertTrackedColumn(int column, const wchar_t* heading, int format, int width, int subItem);
    int SetColumnHidden(int column, BOOL hide);
    void LoadColumnWidths();
    // How both window lists are set up: colours, skinned scroll bars, the
    // columns of the layout with their saved widths, one column hidden.
    void SetUpWindowList(const wchar_t* columnLayout, int hiddenColumn);
    // Exactly m_nColumns texts, one per column in column order.
    int AppendRow(const wchar_t* text0, ...);
    void ReleaseRow(int row);
    void ClearRows();
    void SortByColumn(int column, BOOL ascending);

    static int CALLBACK CompareRows(LPARAM row1, LPARAM row2, LPARAM list);

protected:
    void PreSubclassWindow() override;
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnDestroy();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
