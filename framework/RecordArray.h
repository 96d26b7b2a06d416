// Growable array of plain records; entries created by growth take a given initial value.
#pragma once
#include <type_traits>
#include <vector>

template <class T>
class CRecordArray {
    // Rejects types with non-trivial copying at compile time.
    static_assert(std::is_trivially_copyable_v<T>, "plain records only");

public:
    // The element that SetSize copies into every new slot when it grows.
    explicit CRecordArray(T grownValue = T{}) : m_grown(grownValue) {}
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsIndex(int i) const { return i >= 0 && i < GetCount(); }
    // No bounds check; test with IsIndex first.
    T& ElementAt(int i) { return m_items[static_cast<size_t>(i)]; }
    const T& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    int Add(const T& item) { m_items.push_back(item); return GetCount() - 1; }
    // A negative n empties the array. From 2 elements, SetSize(5) appends three copies of m_grown.
    void SetSize(int n) { m_items.resize(n < 0 ? 0 : static_cast<size_t>(n), m_grown); }
    // Also asks the vector to release its storage.
    void RemoveAll() { m_items.clear(); m_items.shrink_to_fit(); }

private:
    std::vector<T> m_items;
    T m_grown;
};
