#include "listview/SkinListCtrl.h"

// One routine for both window lists, so that whoever sets a list up (the
// dialog, a test) gets the same list.
void CSkinListCtrl::SetUpWindowList(const wchar_t* columnLayout, int hiddenColumn)
{
    SendMessage(LVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    SendMessage(LVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
    SetupScrollBars();
    ApplyColumnSpec(columnLayout);
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    LoadColumnWidths();
    SetColumnHidden(hiddenColumn, TRUE);
    // The hidden column holds each row's position: equal rows keep that order.
    m_nTieColumn = hiddenColumn;
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    SendMessage(WM_SETREDRAW, TRUE);
    // m_bAutoFreeRows stays set: the rows still listed when the window goes
    // are freed by nothing else.
    m_header.m_bResizeLocked = FALSE;
}
