#include "dialog/WindowListView.h"

#include "dialog/EntryMatch.h"
#include "dialog/RowPos.h"

#include <algorithm>
#include <optional>
#include <span>

namespace {

// Beyond this many rows inserted, deleted or retitled, the list is told to
// wait with its drawing until all are done; below it, the rows are changed
// as they are (each marks its own part of the list for the next paint), as
// the list's drawing costs more to stop and restart than a few rows.
constexpr int kChangesWithoutPause = 16;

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

std::vector<HWND> Windows(const std::vector<ListedWindow>& entries)
{
    std::vector<HWND> windows(entries.size());
    std::transform(entries.begin(), entries.end(), windows.begin(), [](const ListedWindow& e) { return e.hwnd; });
    return windows;
}

}  // namespace

CWindowListView::CWindowListView(CSkinListCtrl& list, Source source) : m_list(list), m_source(source)
{
    m_list.SetNumberColumn(kPosColumn, [this](long long key) { return EntryOfKey(key); });
}

int CWindowListView::EntryOfKey(long long key) const
{
    const auto found = m_entryOfKey.find(key);
    return found == m_entryOfKey.end() ? -1 : found->second;
}

int CWindowListView::EntryOfRow(int row) const
{
    return EntryOfKey(m_list.RowKey(row));
}

HWND CWindowListView::WindowOfRow(int row) const
{
    const int index = EntryOfRow(row);
    return index >= 0 && index < static_cast<int>(m_listed.size()) ? m_listed[static_cast<size_t>(index)].hwnd : nullptr;
}

void CWindowListView::TakeKeys(std::vector<long long> keys)
{
    m_keys = std::move(keys);
    m_entryOfKey.clear();
    for (int entry = 0; entry < static_cast<int>(m_keys.size()); ++entry)
        m_entryOfKey.emplace(m_keys[static_cast<size_t>(entry)], entry);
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
    for (size_t i = 0; i < m_read.size(); ++i) {
        HWND hwnd = windows[static_cast<int>(i)];
        ReadListedWindow(hwnd, m_read[i], KnownClass(hwnd, i));
    }
    const bool listed = RowsAreListed();
    if (m_read == m_listed && listed) return;
    const std::set<HWND> selected = SelectedWindows();
    const int topRow = TopRow(m_list);
    const std::vector<int> matches = listed ? MatchEntries<HWND>(Windows(m_listed), Windows(m_read)) : std::vector<int>();
    std::optional<RedrawPause> pause;
    if (!listed || RowChanges(matches) > kChangesWithoutPause) pause.emplace(m_list);
    if (listed)
        ApplyChanges(matches, selected);
    else
        Rebuild(selected);
    std::swap(m_listed, m_read);
    m_listedIndexed = false;
    if (m_list.m_nSortColumn >= 0) m_list.SortByColumn(m_list.m_nSortColumn, m_list.m_bAscending);
    ScrollToTopRow(topRow);
}

// Reading a class costs as much as reading a title: it is read once a window.
const std::wstring* CWindowListView::KnownClass(HWND hwnd, size_t entry)
{
    if (m_source != Source::Enumerated) return nullptr;
    if (entry < m_listed.size() && m_listed[entry].hwnd == hwnd) return &m_listed[entry].className;
    if (!m_listedIndexed) {
        m_listedEntryOf.clear();
        for (size_t i = 0; i < m_listed.size(); ++i) m_listedEntryOf.emplace(m_listed[i].hwnd, i);
        m_listedIndexed = true;
    }
    const auto found = m_listedEntryOf.find(hwnd);
    return found == m_listedEntryOf.end() ? nullptr : &m_listed[found->second].className;
}

// Rows to insert, delete or give a new text.
int CWindowListView::RowChanges(const std::vector<int>& matches) const
{
    int changes = static_cast<int>(m_listed.size());
    for (size_t entry = 0; entry < matches.size(); ++entry) {
        const int was = matches[entry];
        if (was < 0) {
            ++changes;
            continue;
        }
        --changes;
        const ListedWindow &now = m_read[entry], &then = m_listed[static_cast<size_t>(was)];
        if (now.title != then.title || now.className != then.className) ++changes;
    }
    return changes;
}

void CWindowListView::Rebuild(const std::set<HWND>& selected)
{
    m_list.ClearRows();
    std::vector<long long> keys(m_read.size());
    for (long long& key : keys) key = ++m_lastKey;
    TakeKeys(std::move(keys));
    for (int entry = 0; entry < static_cast<int>(m_read.size()); ++entry) {
        const ListedWindow& window = m_read[static_cast<size_t>(entry)];
        const int row = m_list.InsertRow(entry, {window.title.c_str(), window.className.c_str()},
                                         m_keys[static_cast<size_t>(entry)]);
        if (row >= 0 && selected.count(window.hwnd)) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Rows of entries that went are deleted, rows of entries that stayed keep
// their keys and get their new texts where these changed, new entries get
// new rows. An unsorted list keeps its rows in entry order throughout.
void CWindowListView::ApplyChanges(const std::vector<int>& matches, const std::set<HWND>& selected)
{
    std::vector<int> rowOfListed = RowsOfListed();
    std::set<long long> selectedKeys;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        selectedKeys.insert(m_list.RowKey(row));
    std::vector<long long> keys(matches.size());
    for (size_t entry = 0; entry < matches.size(); ++entry)
        keys[entry] = matches[entry] >= 0 ? m_keys[static_cast<size_t>(matches[entry])] : ++m_lastKey;
    DeleteGone(matches, rowOfListed);
    TakeKeys(std::move(keys));
    UpdateKept(matches, rowOfListed, selected, selectedKeys);
    InsertNew(matches, selected);
}

// Unsorted rows are in entry order; sorted ones are found by their keys.
std::vector<int> CWindowListView::RowsOfListed() const
{
    std::vector<int> rows(m_listed.size(), -1);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const int entry = m_list.m_nSortColumn >= 0 ? EntryOfRow(row) : row;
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
                                 const std::set<HWND>& selected, const std::set<long long>& selectedKeys)
{
    for (int entry = 0; entry < static_cast<int>(matches.size()); ++entry) {
        const int was = matches[static_cast<size_t>(entry)];
        if (was < 0) continue;
        const int row = rowOfListed[static_cast<size_t>(was)];
        const ListedWindow& now = m_read[static_cast<size_t>(entry)];
        const ListedWindow& then = m_listed[static_cast<size_t>(was)];
        if (now.title != then.title) m_list.SetRowText(row, 0, now.title.c_str());
        if (now.className != then.className) m_list.SetRowText(row, 1, now.className.c_str());
        // Another row of the same window was selected: as a rebuild would, select this one too.
        if (selected.count(now.hwnd) && !selectedKeys.count(m_keys[static_cast<size_t>(entry)]))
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
        const ListedWindow& window = m_read[static_cast<size_t>(entry)];
        const int row = m_list.InsertRow(m_list.m_nSortColumn >= 0 ? m_list.GetItemCount() : entry,
                                         {window.title.c_str(), window.className.c_str()},
                                         m_keys[static_cast<size_t>(entry)]);
        if (row >= 0 && selected.count(window.hwnd)) m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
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
