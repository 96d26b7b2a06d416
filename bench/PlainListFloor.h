// The platform's floor for one refresh: the desktop's visible top-level
// windows enumerated with their texts and classes read, and the same rows put
// into a plain report list view that paints itself by default. It lives in a
// top-level window of its own, the size of the program's visible list.
#pragma once

#include <windows.h>

#include <vector>

namespace bench {

struct FloorPass {
    double enumerateMs = 0;  // EnumWindows, the visible style, text, class and position text of each
    double fillMs = 0;       // the plain list emptied and filled with its redraw off, then painted once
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
    HWND List() const { return m_list; }

private:
    struct Row {
        wchar_t title[259];
        wchar_t className[259];
        wchar_t pos[12];
    };

    void Enumerate();
    void Fill();

    HWND m_host = nullptr;
    HWND m_list = nullptr;
    std::vector<HWND> m_windows;
    std::vector<Row> m_rows;
};

}  // namespace bench
