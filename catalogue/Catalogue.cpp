#include "catalogue/Catalogue.h"

#include "catalogue/HiddenWindowStore.h"
#include "catalogue/TextCut.h"

CHandleArray g_visibleWindows;
CHandleArray g_hiddenWindows;

BOOL CALLBACK EnumVisibleWindowsProc(HWND hwnd, LPARAM)
{
    if (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) g_visibleWindows.Add(hwnd);
    return TRUE;
}

void RebuildVisibleWindows()
{
    g_visibleWindows.RemoveAll();
    ::EnumWindows(&EnumVisibleWindowsProc, 0);
}

namespace {
// A window may close between the enumeration and this read: it then reads as
// empty text. One character more than the limit is read so that the cut at
// the limit can keep a surrogate pair whole.
CString ReadLimited(HWND hwnd, int (WINAPI* read)(HWND, LPWSTR, int))
{
    wchar_t buffer[kRowTextLimit + 1] = {};
    int n = read(hwnd, buffer, kRowTextLimit + 1);
    if (n < 0) n = 0;
    std::wstring_view text(buffer, static_cast<size_t>(n));
    return CString(text.substr(0, SafeCutLength(text, kRowTextLimit - 1)));
}
}  // namespace

RowTexts GetRowTexts(HWND hwnd, int index)
{
    RowTexts row;
    row.title = ReadLimited(hwnd, &::GetWindowTextW);
    row.className = ReadLimited(hwnd, &::GetClassNameW);
    row.pos.Format(L"%d", index);
    return row;
}

bool HideVisibleWindow(int index)
{
    if (!g_visibleWindows.IsIndex(index)) return false;
    HWND hwnd = g_visibleWindows[index];
    ::ShowWindow(hwnd, SW_HIDE);
    g_hiddenWindows.Add(hwnd);
    SaveHiddenWindows();
    return true;
}

bool RevealHiddenWindow(int index)
{
    if (!g_hiddenWindows.IsIndex(index)) return false;
    ::ShowWindow(g_hiddenWindows[index], SW_SHOWNORMAL);
    g_hiddenWindows.RemoveAt(index);
    SaveHiddenWindows();
    return true;
}
