// Growable array of window handles: plain data, order kept on removal.
#pragma once
#include "framework/Afx.h"
#include "framework/Object.h"

#include <vector>

// Indexes are ints and are not checked. GetAt, operator[] and RemoveAt need IsIndex to hold, and
// InsertAt also accepts GetCount() to append.
class CHandleArray : public CObject {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    HWND GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    HWND operator[](int i) const { return GetAt(i); }
    bool IsIndex(int i) const { return i >= 0 && i < GetCount(); }
    // Returns the index of the new element, e.g. 3 when three were already present.
    int Add(HWND hwnd) { m_items.push_back(hwnd); return GetCount() - 1; }
    void RemoveAt(int i) { m_items.erase(m_items.begin() + i); }
    void InsertAt(int i, HWND hwnd) { m_items.insert(m_items.begin() + i, hwnd); }
    // shrink_to_fit also hands back the vector's memory, not just its elements.
    void RemoveAll() { m_items.clear(); m_items.shrink_to_fit(); }
    void Reserve(int n) { if (n > 0) m_items.reserve(static_cast<size_t>(n)); }

private:
    std::vector<HWND> m_items;
};
