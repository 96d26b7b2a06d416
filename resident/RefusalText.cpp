/*
 * Formats one paragraph per window from its title, read into at most 256 characters, with blank
 * lines between paragraphs.
 */
#include "resident/RefusalText.h"

CString RefusedText(const std::vector<HWND>& windows, const wchar_t* format)
{
    CString text;
    for (HWND hwnd : windows) {
        wchar_t title[256] = {};
        ::GetWindowTextW(hwnd, title, 256);
        CString line;
        line.Format(format, title);
        if (!text.IsEmpty()) text += L"\n\n";
        text += line;
    }
    return text;
}
