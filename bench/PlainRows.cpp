/*
 * Collects the visible top-level windows into a reused vector and reads each one's title and class
 * into fixed buffers. The rows are then loaded into a report list view as three text columns. Rows
 * are resized to the window count, so a later call overwrites earlier rows and never appends to
 * them.
 */
#include "bench/PlainRows.h"

#include <commctrl.h>

#include <cwchar>

namespace bench {
namespace {

BOOL CALLBACK CollectVisible(HWND window, LPARAM windows)
{
    // Tests the window's own WS_VISIBLE style bit. Returning TRUE always continues the
    // enumeration.
    if (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

void AddColumn(HWND list, int column, const wchar_t* heading, int width)
{
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    col.fmt = LVCFMT_LEFT;
    col.cx = width;
    col.pszText = const_cast<wchar_t*>(heading);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
}

void SetSubItemText(HWND list, int row, int column, wchar_t* text)
{
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void ReadVisibleWindows(std::vector<HWND>& windows, std::vector<PlainRow>& rows)
{
    // Cleared because the callback only appends.
    windows.clear();
    ::EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&windows));
    // A 259-character limit fits the buffers, and longer titles are truncated.
    rows.resize(windows.size());
    for (size_t i = 0; i < windows.size(); ++i) {
        ::GetWindowTextW(windows[i], rows[i].title, 259);
        ::GetClassNameW(windows[i], rows[i].className, 259);
    }
}

void AddPlainColumns(HWND list)
{
    AddColumn(list, 0, L"Title", 300);
    AddColumn(list, 1, L"Class", 200);
    // Zero width: the position text is still set but not shown.
    AddColumn(list, 2, L"Pos", 0);
}

// As any program fills a list in bulk: no redraw per row, one paint at the end.
void FillPlainList(HWND list, std::vector<PlainRow>& rows)
{
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Twelve characters hold any int, for example "-2147483648" and its terminator.
        std::swprintf(rows[i].pos, 12, L"%d", static_cast<int>(i));
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = rows[i].title;
        // The returned index places the subitems on the inserted row.
        const int row = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetSubItemText(list, row, 1, rows[i].className);
        SetSubItemText(list, row, 2, rows[i].pos);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

}  // namespace bench
