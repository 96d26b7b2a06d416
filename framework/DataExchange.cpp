/*
 * Binds dialog controls to framework objects and moves check-box states between a dialog and BOOL
 * members, in whichever direction the exchange says.
 */
#include "framework/DataExchange.h"

#include "framework/Wnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An object that already has a window keeps it, so repeated exchanges subclass only once.
    if (control.m_hWnd) return;
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    if (item) control.SubclassWindow(item);
}

void DDX_Check(CDataExchange* dx, int id, BOOL& value)
{
    HWND item = ::GetDlgItem(dx->m_pDlgWnd->m_hWnd, id);
    // A missing control leaves the value untouched in both directions.
    if (!item) return;
    if (dx->m_bSaveAndValidate) value = ::SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
    else ::SendMessageW(item, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}
