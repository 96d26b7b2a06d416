// A window-handle array's entries, for comparing with an expected list.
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

// The first index of `window`, or -1.
inline int IndexOf(const CHandleArray& windows, HWND window)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == window) return i;
    return -1;
}

}  // namespace harness
