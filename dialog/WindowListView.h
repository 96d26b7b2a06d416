// One of the dialog's window lists and the windows its rows stand for: a
// refresh reads every entry's texts, leaves the list alone when nothing
// changed and otherwise changes only the rows concerned, keeping the user's
// view (the selected windows, the column sort, the first row shown).
#pragma once
#include "dialog/ListedWindow.h"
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
    // The rows as a full rebuild would make them for `windows` (texts read
    // afresh, Pos the entry's index, sorted as the user last sorted, the rows
    // of the windows selected before selected, the first shown row kept). A
    // list whose rows are not the ones this view made is rebuilt whole.
    void Refresh(const CHandleArray& windows);

private:
    HWND WindowOfRow(int row) const;
    bool RowsAreListed() const;
    void Rebuild(const std::set<HWND>& selected);
    void ApplyChanges(const std::set<HWND>& selected);
    std::vector<int> RowsOfListed() const;
    void DeleteGone(const std::vector<int>& matches, std::vector<int>& rowOfListed);
    void UpdateKept(const std::vector<int>& matches, const std::vector<int>& rowOfListed,
                    const std::set<HWND>& selected, const std::set<int>& selectedListed);
    void InsertNew(const std::vector<int>& matches, const std::set<HWND>& selected);
    int InsertRow(int row, int entry);
    void ScrollToTopRow(int row);

    CSkinListCtrl& m_list;
    // What the rows show, by entry index; and the entries just read.
    std::vector<ListedWindow> m_listed;
    std::vector<ListedWindow> m_read;
};
