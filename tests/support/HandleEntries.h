// A window-handle array's entries, and the desktop's visible windows, for
// comparing with an expected list.
#pragma once

#include <vector>

#include "framework/HandleArray.h"

namespace harness {

inline std::vector<HWND> Entries(const CHandleArray& windows)
{
    std::vector<HWND> entries;
    for (int i = 0; i < windows.GetCount(); ++i) entries.push_back(windows[i]);
    return entries;
}

// What the program's enumeration should admit: every top-level window with
// the visible style, in the system's order.
inline std::vector<HWND> VisibleTopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumWindows([](HWND hwnd, LPARAM list) -> BOOL {
        if (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The first index of `window`, or -1.
inline int IndexOf(const CHandleArray& windows, HWND window)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == window) return i;
    return -1;
}

}  // namespace harness
