// The window catalogue: the desktop's visible top-level windows and the ones
// this program has hidden, each entry found again by its index ("Pos").
#pragma once
#include "framework/Afx.h"
#include "framework/HandleArray.h"
#include "framework/String.h"

// Longest title and class name read, terminating NUL included.
constexpr int kRowTextLimit = 259;

struct RowTexts {
    CString title;
    CString className;
    CString pos;
};

extern CHandleArray g_visibleWindows;
extern CHandleArray g_hiddenWindows;

BOOL CALLBACK EnumVisibleWindowsProc(HWND hwnd, LPARAM callerValue);
void RebuildVisibleWindows();
RowTexts GetRowTexts(HWND hwnd, int index);
bool HideVisibleWindow(int index);
bool RevealHiddenWindow(int index);
