// The platform's floor for one refresh: the desktop's visible top-level
// windows enumerated with their texts and classes read, and the same rows put
// into a plain report list view that paints itself by default. It lives in a
// top-level window of its own, the size of the program's visible list.
#pragma once

#include <windows.h>

#include <vector>

#include "bench/PlainRows.h"

namespace bench {

struct FloorPass {
    double enumerateMs = 0;  // EnumWindows, the visible style, text and class of each
    double fillMs = 0;       // positions as text, the plain list emptied and filled with its redraw off, painted once
    int rows = 0;
};

class PlainListFloor {
public:
    // `screenRect`: where the list lies on the screen; `font`: the font it shows, borrowed.
    PlainListFloor(const RECT& screenRect, HFONT font);
    ~PlainListFloor();
    PlainListFloor(const PlainListFloor&) = delete;
    PlainListFloor& operator=(const PlainListFloor&) = delete;

    FloorPass Run();
    // The enumeration alone, in ms: what any refresh must do.
    double Enumerate();
    HWND List() const { return m_list; }
    HWND Host() const { return m_host; }

private:
    HWND m_host = nullptr;
    HWND m_list = nullptr;
    std::vector<HWND> m_windows;
    std::vector<PlainRow> m_rows;
};

}  // namespace bench
