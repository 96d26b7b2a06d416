// The rows any program listing the desktop's windows must make: the visible
// top-level windows with their titles and classes, and their positions as
// text; and a plain report list view filled with them the usual way. Shared
// by the floor in the benchmark and the minimal list program.
#pragma once

#include <windows.h>

#include <vector>

namespace bench {

struct PlainRow {
    wchar_t title[259];
    wchar_t className[259];
    wchar_t pos[12];
};

// EnumWindows, the visible style, then GetWindowText and GetClassName of
// each visible window: what every refresh must do. Positions are not written.
void ReadVisibleWindows(std::vector<HWND>& windows, std::vector<PlainRow>& rows);

// Title, Class and a zero-width Pos column.
void AddPlainColumns(HWND list);

// Positions written, the list emptied and filled with its redraw off, then
// invalidated once (the caller paints).
void FillPlainList(HWND list, std::vector<PlainRow>& rows);

}  // namespace bench
