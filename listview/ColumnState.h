// Hidden flag and width to give back, per column of a skinned list.
#pragma once
#include "framework/Afx.h"

struct ColumnState {
    BOOL hidden;
    int savedWidth;
};

// What the state array gives an entry it creates while growing.
constexpr ColumnState kGrownColumnState{FALSE, -1};
