#include "dialog/WindowListView.h"

#include "catalogue/RowTexts.h"
#include "dialog/RowPos.h"

namespace {

// Rows go in without a repaint each; the list paints once when it is done.
class RedrawPause {
public:
    explicit RedrawPause(CWnd& list) : m_list(list) { m_list.SendMessage(WM_SETREDRAW, FALSE); }
    ~RedrawPause()
    {
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        m_list.Invalidate(FALSE);
        // The list erases nothing and its paint syncs the scroll bars anyway:
        // a pending erase (the list view may ask for one itself) would only
        // draw both bars once more. Validating nothing drops it.
        const RECT nothing{};
        ::RedrawWindow(m_list.m_hWnd, &nothing, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CWnd& m_list;
};

int TopRow(const CListCtrl& list)
{
    return static_cast<int>(list.SendMessage(LVM_GETTOPINDEX));
}

}  // namespace

HWND CWindowListView::WindowOfRow(int row) const
{
    const int index = RowPos(m_list, row);
    return index >= 0 && index < static_cast<int>(m_listed.size()) ? m_listed[static_cast<size_t>(index)] : nullptr;
}

std::set<HWND> CWindowListView::SelectedWindows() const
{
    std::set<HWND> selected;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (HWND hwnd = WindowOfRow(row)) selected.insert(hwnd);
    return selected;
}

void CWindowListView::Refill(const CHandleArray& windows, const std::set<HWND>& selected)
{
    const int topRow = TopRow(m_list);
    RedrawPause pause(m_list);
    m_list.ClearRows();
    m_listed.assign(static_cast<size_t>(windows.GetCount()), nullptr);
    for (int i = 0; i < windows.GetCount(); ++i) {
        m_listed[static_cast<size_t>(i)] = windows[i];
        const RowTexts row = GetRowTexts(windows[i], i);
        m_list.AppendRow(row.title.GetString(), row.className.GetString(), row.pos.GetString());
    }
    if (m_list.m_nSortColumn >= 0) m_list.SortByColumn(m_list.m_nSortColumn, m_list.m_bAscending);
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (selected.count(WindowOfRow(row))) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    ScrollToTopRow(topRow);
}

void CWindowListView::ScrollToTopRow(int row)
{
    const int now = TopRow(m_list);
    if (row == now || m_list.GetItemCount() == 0) return;
    RECT first{};
    first.left = LVIR_BOUNDS;
    if (!m_list.SendMessage(LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first))) return;
    // In a report list a vertical scroll is given in pixels, whole rows.
    m_list.SendMessage(LVM_SCROLL, 0, (row - now) * (first.bottom - first.top));
}
