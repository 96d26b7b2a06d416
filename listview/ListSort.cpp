// Sorting a skinned list by a column: a click on a caption sorts by it, a
// second click on the same caption reverses the order.
#include "listview/RowData.h"
#include "listview/SkinListCtrl.h"
#include "listview/SortText.h"

#include <cwchar>

namespace {

// The text of a row in a column as the list shows it; a row without texts
// there reads as empty.
class RowText {
public:
    RowText(const CSkinListCtrl& list, LPARAM row, int column)
    {
        const auto* data = reinterpret_cast<const RowData*>(row);
        if (data && list.IsNumberColumn(column)) {
            std::swprintf(m_number, sizeof m_number / sizeof *m_number, L"%d", list.NumberOfKey(data->key));
            m_text = m_number;
        } else if (data && column >= 0 && column < data->count && data->texts[column]) {
            m_text = data->texts[column];
        }
    }
    RowText(const RowText&) = delete;
    RowText& operator=(const RowText&) = delete;
    const wchar_t* Text() const { return m_text; }

private:
    wchar_t m_number[12] = {};
    const wchar_t* m_text = L"";
};

// The first row's text alone chooses how both are compared; the descending
// order swaps the texts, so it is the exact reverse of the ascending one.
int CompareInColumn(const CSkinListCtrl& list, LPARAM row1, LPARAM row2, int column, BOOL ascending)
{
    const RowText text1(list, row1, column), text2(list, row2, column);
    const wchar_t* t1 = text1.Text();
    const wchar_t* t2 = text2.Text();
    const wchar_t* first = ascending ? t1 : t2;
    const wchar_t* second = ascending ? t2 : t1;
    if (IsNumericText(t1)) return CompareNumericTexts(first, second);
    if (IsDateText(t1)) return CompareDateTexts(first, second);
    return ::lstrcmpW(first, second);
}

int CALLBACK ComparePositions(LPARAM row1, LPARAM row2, LPARAM list)
{
    const auto& self = *reinterpret_cast<const CSkinListCtrl*>(list);
    const RowText text1(self, row1, self.m_nTieColumn), text2(self, row2, self.m_nTieColumn);
    return CompareNumericTexts(text1.Text(), text2.Text());
}

}  // namespace

void CSkinListCtrl::OnColumnClick(NMHDR* header, LRESULT* result)
{
    const int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    const BOOL ascending = column == m_nSortColumn ? !m_bAscending : TRUE;
    SortByColumn(column, ascending);
    *result = 0;
}

void CSkinListCtrl::SortByColumn(int column, BOOL ascending)
{
    m_bAscending = ascending;
    m_nSortColumn = column;
    m_header.SetSortIndicator(column, ascending);
    // The comparison reads a column as numbers or as text by the first row's
    // text, so the order it gives may depend on the order before: the rows go
    // back to their positions' order first, and a sort of the same rows
    // always ends the same, whatever sort or refresh came before.
    if (m_nTieColumn >= 0) SortItems(&ComparePositions, reinterpret_cast<DWORD_PTR>(this));
    SortItems(&CSkinListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

int CALLBACK CSkinListCtrl::CompareRows(LPARAM row1, LPARAM row2, LPARAM list)
{
    const auto* self = reinterpret_cast<const CSkinListCtrl*>(list);
    const int order = CompareInColumn(*self, row1, row2, self->m_nSortColumn, self->m_bAscending);
    if (order != 0 || self->m_nTieColumn < 0 || self->m_nTieColumn == self->m_nSortColumn) return order;
    return ComparePositions(row1, row2, list);
}
