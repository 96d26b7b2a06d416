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
#include <functional>
#include <initializer_list>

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
    // Rows equal in the sort column go by this column's number, rising in
    // either direction, so a sort gives one order whatever the rows' order
    // before it; -1: equal rows stay as the sort leaves them.
    int m_nTieColumn = -1;

    void SetupScrollBars();
    // Header, scroll bars and rows at the sizes of `dpi`.
    void SetDpi(UINT dpi);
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
    // A row at `row` with one text per column (missing ones empty) and the
    // owner's key for it; answers its index or -1.
    int InsertRow(int row, std::initializer_list<const wchar_t*> texts, long long key = 0);
    long long RowKey(int row) const;
    // A column whose text is a number the owner keeps for each row by its
    // key, asked for only when the list needs it: renumbering every row then
    // costs no message. Its texts given with a row are not used.
    void SetNumberColumn(int column, std::function<int(long long key)> numberOf);
    bool IsNumberColumn(int column) const { return column >= 0 && column == m_nNumberColumn && m_numberOf; }
    int NumberOfKey(long long key) const { return m_numberOf ? m_numberOf(key) : -1; }
    // Both the row's own copy (which the sort reads) and the shown text.
    void SetRowText(int row, int column, const wchar_t* text);
    // The row and its texts.
    void DeleteRow(int row);
    void ReleaseRow(int row);
    void ClearRows();
    void SortByColumn(int column, BOOL ascending);

    static int CALLBACK CompareRows(LPARAM row1, LPARAM row2, LPARAM list);

protected:
    void PreSubclassWindow() override;
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnDestroy();
    void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    const wchar_t* ShownText(int column, const wchar_t* own) const;

    void SetFontForDpi(UINT dpi);
    // The font the list was given and the DPI it was made for (0 until set
    // up): every scale's font is made from it, never from an earlier
    // scale's, so the rows' font cannot drift over moves between monitors.
    LOGFONTW m_givenFace{};
    UINT m_givenDpi = 0;
    // The DPI the shown font was made for, and the font the list made
    // itself, if any.
    UINT m_fontDpi = 0;
    CFont m_font;

    int m_nNumberColumn = -1;
    std::function<int(long long key)> m_numberOf;
    // Whether the row being drawn was selected, from its pre-paint to its
    // post-paint.
    bool m_drawnRowSelected = false;
};
