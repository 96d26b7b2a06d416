#include "dialog/WindowListView.h"

#include "dialog/EntryMatch.h"
#include "dialog/RowPos.h"

#include <algorithm>
#include <cwchar>
#include <span>

namespace {

// Rows change without a repaint each; the list paints once when it is done.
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

struct PosText {
    explicit PosText(int index) { std::swprintf(text, sizeof text / sizeof *text, L"%d", index); }
    wchar_t text[12];
};

std::vector<HWND> Windows(const std::vector<ListedWindow>& entries)
{
    std::vector<HWND> windows(entries.size());
    std::transform(entries.begin(), entries.end(), windows.begin(), [](const ListedWindow& e) { return e.hwnd; });
    return windows;
}

}  // namespace

HWND CWindowListView::WindowOfRow(int row) const
{
    const int index = RowPos(m_list, row);
    return index >= 0 && index < static_cast<int>(m_listed.size()) ? m_listed[static_cast<size_t>(index)].hwnd : nullptr;
}

std::set<HWND> CWindowListView::SelectedWindows() const
{
    std::set<HWND> selected;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (HWND hwnd = WindowOfRow(row)) selected.insert(hwnd);
    return selected;
}

bool CWindowListView::RowsAreListed() const
{
    return m_list.GetItemCount() == static_cast<int>(m_listed.size());
}

// The texts are read into storage kept from the refresh before, so a refresh
// that finds nothing changed costs the reading and one comparison.
void CWindowListView::Refresh(const CHandleArray& windows)
{
    m_read.resize(static_cast<size_t>(windows.GetCount()));
    for (int i = 0; i < windows.GetCount(); ++i) ReadListedWindow(windows[i], m_read[static_cast<size_t>(i)]);
    if (m_read == m_listed && RowsAreListed()) return;
    const std::set<HWND> selected = SelectedWindows();
    const int topRow = TopRow(m_list);
    {
        RedrawPause pause(m_list);
        if (RowsAreListed())
            ApplyChanges(selected);
        else
            Rebuild(selected);
        std::swap(m_listed, m_read);
        if (m_list.m_nSortColumn >= 0) m_list.SortByColumn(m_list.m_nSortColumn, m_list.m_bAscending);
        ScrollToTopRow(topRow);
    }
}

void CWindowListView::Rebuild(const std::set<HWND>& selected)
{
    m_list.ClearRows();
    for (int entry = 0; entry < static_cast<int>(m_read.size()); ++entry) {
        const ListedWindow& window = m_read[static_cast<size_t>(entry)];
        const int row = m_list.AppendRow(window.title.c_str(), window.className.c_str(), PosText(entry).text);
        if (selected.count(window.hwnd)) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Rows of entries that went are deleted, rows of entries that stayed get
// their new texts and Pos where these changed, new entries get new rows. An
// unsorted list keeps its rows in entry order throughout.
void CWindowListView::ApplyChanges(const std::set<HWND>& selected)
{
    const std::vector<HWND> before = Windows(m_listed), after = Windows(m_read);
    const std::vector<int> matches = MatchEntries<HWND>(before, after);
    std::vector<int> rowOfListed = RowsOfListed();
    std::set<int> selectedListed;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        selectedListed.insert(RowPos(m_list, row));
    DeleteGone(matches, rowOfListed);
    UpdateKept(matches, rowOfListed, selected, selectedListed);
    InsertNew(matches, selected);
}

// Unsorted rows are in entry order; sorted ones say their entry in Pos.
std::vector<int> CWindowListView::RowsOfListed() const
{
    std::vector<int> rows(m_listed.size(), -1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int entry = m_list.m_nSortColumn >= 0 ? RowPos(m_list, row) : row;
        if (entry >= 0 && entry < static_cast<int>(rows.size())) rows[static_cast<size_t>(entry)] = row;
    }
    return rows;
}

// Deletes from the last row up, so the rows not yet deleted keep their
// indices; then every kept row's index moves up by the deleted rows above it.
void CWindowListView::DeleteGone(const std::vector<int>& matches, std::vector<int>& rowOfListed)
{
    std::vector<bool> kept(m_listed.size(), false);
    for (const int entry : matches)
        if (entry >= 0) kept[static_cast<size_t>(entry)] = true;
    std::vector<int> gone;
    for (size_t entry = 0; entry < kept.size(); ++entry)
        if (!kept[entry] && rowOfListed[entry] >= 0) gone.push_back(rowOfListed[entry]);
    std::sort(gone.begin(), gone.end());
    for (auto row = gone.rbegin(); row != gone.rend(); ++row) m_list.DeleteRow(*row);
    for (int& row : rowOfListed)
        row -= static_cast<int>(std::lower_bound(gone.begin(), gone.end(), row) - gone.begin());
}

void CWindowListView::UpdateKept(const std::vector<int>& matches, const std::vector<int>& rowOfListed,
                                 const std::set<HWND>& selected, const std::set<int>& selectedListed)
{
    for (int entry = 0; entry < static_cast<int>(matches.size()); ++entry) {
        const int was = matches[static_cast<size_t>(entry)];
        if (was < 0) continue;
        const int row = rowOfListed[static_cast<size_t>(was)];
        const ListedWindow& now = m_read[static_cast<size_t>(entry)];
        const ListedWindow& then = m_listed[static_cast<size_t>(was)];
        if (now.title != then.title) m_list.SetRowText(row, 0, now.title.c_str());
        if (now.className != then.className) m_list.SetRowText(row, 1, now.className.c_str());
        if (entry != was) m_list.SetRowText(row, kPosColumn, PosText(entry).text);
        // Another row of the same window was selected: as a rebuild would, select this one too.
        if (selected.count(now.hwnd) && !selectedListed.count(was))
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Unsorted, each new entry's row goes where its index says, in rising order:
// the rows above it are then already in entry order. Sorted, the sort after
// places it.
void CWindowListView::InsertNew(const std::vector<int>& matches, const std::set<HWND>& selected)
{
    for (int entry = 0; entry < static_cast<int>(matches.size()); ++entry) {
        if (matches[static_cast<size_t>(entry)] >= 0) continue;
        const int row = InsertRow(m_list.m_nSortColumn >= 0 ? m_list.GetItemCount() : entry, entry);
        if (row >= 0 && selected.count(m_read[static_cast<size_t>(entry)].hwnd))
            m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

int CWindowListView::InsertRow(int row, int entry)
{
    const ListedWindow& window = m_read[static_cast<size_t>(entry)];
    return m_list.InsertRow(row, {window.title.c_str(), window.className.c_str(), PosText(entry).text});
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
