/*
 * Shows one information box that names each given window, its title put through `format`, with a
 * blank line between windows.
 */
#include "dialog/RefusalTip.h"

#include "dialog/Tips.h"

void TellRefused(CWnd& dialog, const std::vector<HWND>& windows, const wchar_t* format)
{
    if (windows.empty()) return;
    CString text;
    for (HWND hwnd : windows) {
        // Titles longer than 255 characters are cut off.
        wchar_t title[256] = {};
        ::GetWindowTextW(hwnd, title, 256);
        CString line;
        line.Format(format, title);
        if (!text.IsEmpty()) text += L"\n\n";
        text += line;
    }
    dialog.MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}
