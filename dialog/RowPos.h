// The catalogue entry that a list row stands for: its hidden "Pos" text read
// back as an index; rows may have been sorted, the arrays never are.
#pragma once
#include "catalogue/DigitsToInt.h"
#include "framework/ListCtrl.h"

inline constexpr int kPosColumn = 2;

inline int RowPos(const CListCtrl& list, int row)
{
    return DigitsToInt(list.GetItemText(row, kPosColumn).View(), 10);
}
