// Header control of a list view.
#pragma once
#include "framework/Wnd.h"

// Each member sends one HDM_ message to the header window; indexes are item positions in the
// header.
class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    BOOL GetItem(int i, HDITEMW* item) const { return static_cast<BOOL>(SendMessage(HDM_GETITEMW, i, reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int i, HDITEMW* item) { return static_cast<BOOL>(SendMessage(HDM_SETITEMW, i, reinterpret_cast<LPARAM>(item))); }
    BOOL GetItemRect(int i, RECT* rect) const { return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, i, reinterpret_cast<LPARAM>(rect))); }
    int HitTest(HDHITTESTINFO* info) const { return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(info))); }
    // Does nothing by default, so an owner-drawn item stays blank unless a subclass draws it.
    virtual void DrawItem(DRAWITEMSTRUCT*) {}
    // A WM_DRAWITEM passed back from the parent goes to DrawItem and is reported as handled with
    // TRUE. Every other message is left to CWnd's handling.
    BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override
    {
        if (message == WM_DRAWITEM) {
            DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
            *result = TRUE;
            return TRUE;
        }
        return CWnd::OnChildNotify(message, wp, lp, result);
    }
};
