// The catalogue entry that a list row stands for: its hidden "Pos" text read
// back as an index; rows may have been sorted, the arrays never are.
#pragma once
#include "catalogue/DigitsToInt.h"
#include "framework/ListCtrl.h"

#include <vector>

inline constexpr int kPosColumn = 2;

inline int RowPos(const CListCtrl& list, int row)
{
    return DigitsToInt(list.GetItemText(row, kPosColumn).View(), 10);
}

// Each selected row's entry, in the rows' order.
inline std::vector<int> SelectedPositions(const CListCtrl& list)
{
    std::vector<int> positions;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        positions.push_back(RowPos(list, row));
    return positions;
}
