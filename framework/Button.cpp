/*
 * Sends an owner-drawn button's WM_DRAWITEM, coming back from its parent, to DrawItem and marks
 * the message handled.
 */
#include "framework/Button.h"

BOOL CButton::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lp));
        *result = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wp, lp, result);
}
