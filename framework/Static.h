// Static control.
#pragma once
#include "framework/Wnd.h"

class CStatic : public CWnd {
public:
    bool Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF)
    {
        // Creates a window of the system STATIC class and subclasses it through CreateEx.
        return CreateEx(0, L"STATIC", text, style, rect, parent, id);
    }
};
