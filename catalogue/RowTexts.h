// What a list row shows of a window: its title and class, read afresh, and
// its entry's index in the catalogue ("Pos").
#pragma once
#include "framework/Afx.h"
#include "framework/String.h"

// Longest title and class name read, terminating NUL included.
constexpr int kRowTextLimit = 259;

struct RowTexts {
    CString title;
    CString className;
    CString pos;
};

// A window that has closed reads as empty texts.
RowTexts GetRowTexts(HWND hwnd, int index);
// Each text alone, as a row shows it.
CString GetRowTitle(HWND hwnd);
CString GetRowClass(HWND hwnd);
