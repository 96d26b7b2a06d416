// One of the dialog's window lists and the windows its rows stand for: a
// refresh reads every entry's texts, leaves the list alone when nothing
// changed and otherwise changes only the rows concerned, keeping the user's
// view (the selected windows, the column sort, the first row shown).
#pragma once
#include "dialog/ListedWindow.h"
#include "framework/HandleArray.h"
#include "listview/SkinListCtrl.h"

#include <set>
#include <unordered_map>
#include <vector>

class CWindowListView {
public:
    // Where a refresh's windows come from: an enumeration made just before
    // (each one was alive then, so one listed before under the same handle is
    // the same window, and its class is known), or an array kept from before.
    enum class Source { Enumerated, Kept };

    CWindowListView(CSkinListCtrl& list, Source source);
    CWindowListView(const CWindowListView&) = delete;
    CWindowListView& operator=(const CWindowListView&) = delete;

    // The windows of the selected rows, as they were listed.
    std::set<HWND> SelectedWindows() const;
    // The rows as a full rebuild would make them for `windows` (titles read
    // afresh, classes too unless known for that window, Pos the entry's index, sorted as the user last sorted, the rows
    // of the windows selected before selected, the first shown row kept). A
    // list whose rows are not the ones this view made is rebuilt whole.
    void Refresh(const CHandleArray& windows);

private:
    int EntryOfRow(int row) const;
    int EntryOfKey(long long key) const;
    HWND WindowOfRow(int row) const;
    bool RowsAreListed() const;
    void Rebuild(const std::set<HWND>& selected);
    int RowChanges(const std::vector<int>& matches) const;
    void ApplyChanges(const std::vector<int>& matches, const std::set<HWND>& selected);
    std::vector<int> RowsOfListed() const;
    void DeleteGone(const std::vector<int>& matches, std::vector<int>& rowOfListed);
    void UpdateKept(const std::vector<int>& matches, const std::vector<int>& rowOfListed,
                    const std::set<HWND>& selected, const std::set<long long>& selectedKeys);
    void InsertNew(const std::vector<int>& matches, const std::set<HWND>& selected);
    void TakeKeys(std::vector<long long> keys);
    void ScrollToTopRow(int row);
    const std::wstring* KnownClass(HWND hwnd, size_t entry);

    CSkinListCtrl& m_list;
    const Source m_source;
    // What the rows show, by entry index; and the entries just read.
    std::vector<ListedWindow> m_listed;
    std::vector<ListedWindow> m_read;
    // The entries of m_listed by window, made when first needed after a change.
    std::unordered_map<HWND, size_t> m_listedEntryOf;
    bool m_listedIndexed = false;
    // Each entry's row has a key that stays with it; its Pos is the entry's
    // index, found by the key when the list asks, so rows that only move to
    // another index cost nothing.
    std::vector<long long> m_keys;
    std::unordered_map<long long, int> m_entryOfKey;
    long long m_lastKey = 0;
};
