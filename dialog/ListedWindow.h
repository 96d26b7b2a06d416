// What a window list shows of one catalogue entry, besides its position:
// the window, its title and its class, as a full rebuild would read them.
#pragma once
#include "framework/Afx.h"

#include <string>

struct ListedWindow {
    HWND hwnd = nullptr;
    std::wstring title;
    std::wstring className;
    bool operator==(const ListedWindow&) const = default;
};

// Reads the window's texts into `entry`, cut as GetRowTexts cuts them; the
// strings keep their storage, so a refresh that reads the same texts again
// allocates nothing. A window that has closed reads as empty texts. A class
// read before for the same live window may be given as `knownClass`: a
// window keeps its class for its whole life.
void ReadListedWindow(HWND hwnd, ListedWindow& entry, const std::wstring* knownClass = nullptr);
