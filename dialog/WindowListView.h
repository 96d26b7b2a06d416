// One of the dialog's window lists and the windows its rows stood for when
// they were listed: a refresh keeps the user's view (the selected windows,
// the column sort, the first row shown).
#pragma once
#include "framework/HandleArray.h"
#include "listview/SkinListCtrl.h"

#include <set>
#include <vector>

class CWindowListView {
public:
    explicit CWindowListView(CSkinListCtrl& list) : m_list(list) {}
    CWindowListView(const CWindowListView&) = delete;
    CWindowListView& operator=(const CWindowListView&) = delete;

    // The windows of the selected rows, as they were listed.
    std::set<HWND> SelectedWindows() const;
    // The rows anew for `windows` (row texts read afresh, Pos the entry's
    // index), sorted as the user last sorted, the rows of `selected` selected
    // and the first shown row kept.
    void Refill(const CHandleArray& windows, const std::set<HWND>& selected);

private:
    HWND WindowOfRow(int row) const;
    void ScrollToTopRow(int row);

    CSkinListCtrl& m_list;
    std::vector<HWND> m_listed;
};
