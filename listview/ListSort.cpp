// Sorting a skinned list by a column: a click on a caption sorts by it, a
// second click on the same caption reverses the order.
#include "listview/RowData.h"
#include "listview/SkinListCtrl.h"
#include "listview/SortText.h"

namespace {

// The text of a row in a column; a row without texts there reads as empty.
const wchar_t* RowText(LPARAM row, int column)
{
    const auto* data = reinterpret_cast<const RowData*>(row);
    if (!data || column < 0 || column >= data->count || !data->texts[column]) return L"";
    return data->texts[column];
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
    SortItems(&CSkinListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

// The first row's text alone chooses how both are compared; the descending
// order swaps the texts, so it is the exact reverse of the ascending one.
int CALLBACK CSkinListCtrl::CompareRows(LPARAM row1, LPARAM row2, LPARAM list)
{
    const auto* self = reinterpret_cast<const CSkinListCtrl*>(list);
    const wchar_t* t1 = RowText(row1, self->m_nSortColumn);
    const wchar_t* t2 = RowText(row2, self->m_nSortColumn);
    const wchar_t* first = self->m_bAscending ? t1 : t2;
    const wchar_t* second = self->m_bAscending ? t2 : t1;
    if (IsNumericText(t1)) return CompareNumericTexts(first, second);
    if (IsDateText(t1)) return CompareDateTexts(first, second);
    return ::lstrcmpW(first, second);
}
