// Which messages a window takes from processes of lower integrity. A program
// run with administrator rights gets none of a normal program's messages
// (User Interface Privilege Isolation) unless its window lets them through.
// The dialog owns one; a test gives it another to see what it lets through.
#pragma once
#include "framework/Afx.h"

class CWindowMessageFilter {
public:
    virtual ~CWindowMessageFilter() = default;
    // Lets `message` reach `window` from any process of the session; true
    // when it does (a system without the filter has nothing to let through).
    virtual bool Allow(HWND window, UINT message);
};
