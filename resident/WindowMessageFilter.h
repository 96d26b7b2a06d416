// Which messages a window takes from processes of lower integrity. A program
// run with administrator rights gets none of a normal program's messages
// (User Interface Privilege Isolation) unless its window lets them through;
// one that is not elevated lets nothing through, since every process that
// should reach it already does.
// The dialog owns one; a test gives it another to see what it lets through.
#pragma once
#include "framework/Afx.h"

class CWindowMessageFilter {
public:
    // At this process's own integrity level unless one is given.
    CWindowMessageFilter();
    explicit CWindowMessageFilter(unsigned integrity) : m_integrity(integrity) {}
    virtual ~CWindowMessageFilter() = default;
    // Lets `message` reach `window` from the lower processes of the session
    // when this one runs elevated; true when it does or need not (a system
    // without the filter has nothing to let through).
    virtual bool Allow(HWND window, UINT message);

protected:
    // The system's call.
    virtual bool Change(HWND window, UINT message);

private:
    unsigned m_integrity;
};
