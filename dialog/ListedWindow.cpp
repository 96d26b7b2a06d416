#include "dialog/ListedWindow.h"

#include "catalogue/RowTexts.h"
#include "catalogue/TextCut.h"

#include <string_view>

namespace {

// One character more than the limit is read, so that the cut can keep a
// surrogate pair whole.
void ReadLimited(HWND hwnd, int(WINAPI* read)(HWND, LPWSTR, int), std::wstring& text)
{
    wchar_t buffer[kRowTextLimit + 1] = {};
    int n = read(hwnd, buffer, kRowTextLimit + 1);
    if (n < 0) n = 0;
    const std::wstring_view whole(buffer, static_cast<size_t>(n));
    const std::wstring_view cut = whole.substr(0, SafeCutLength(whole, kRowTextLimit - 1));
    if (text != cut) text.assign(cut);
}

}  // namespace

void ReadListedWindow(HWND hwnd, ListedWindow& entry, const std::wstring* knownClass)
{
    entry.hwnd = hwnd;
    ReadLimited(hwnd, &::GetWindowTextW, entry.title);
    if (!knownClass)
        ReadLimited(hwnd, &::GetClassNameW, entry.className);
    else if (entry.className != *knownClass)
        entry.className.assign(*knownClass);
}
