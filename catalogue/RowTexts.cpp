#include "catalogue/RowTexts.h"

#include "catalogue/TextCut.h"

#include <string_view>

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

CString GetRowTitle(HWND hwnd)
{
    return ReadLimited(hwnd, &::GetWindowTextW);
}

CString GetRowClass(HWND hwnd)
{
    return ReadLimited(hwnd, &::GetClassNameW);
}

RowTexts GetRowTexts(HWND hwnd, int index)
{
    RowTexts row;
    row.title = GetRowTitle(hwnd);
    row.className = GetRowClass(hwnd);
    row.pos.Format(L"%d", index);
    return row;
}
