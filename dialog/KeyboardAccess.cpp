// The dialog for the keyboard and for screen readers: Tab walks the controls
// as a reader sees them with the caption's buttons last, the focus starts in
// the visible list, and every control has a name and a role.
#include "dialog/QuellanDlg.h"

#include "dialog/ControlNames.h"
#include "dialog/TabOrder.h"

#include <oleacc.h>

void CQuellanDlg::ArrangeTabOrder()
{
    ::ArrangeTabOrder(m_hWnd, {m_btnHelp.m_hWnd, m_btnClose.m_hWnd});
}

void CQuellanDlg::Describe(HWND window, AccessibleFacts facts)
{
    m_accessibleFaces.emplace_back().Attach(window, std::move(facts), &m_com);
}

void CQuellanDlg::DescribeControls()
{
    // Skinned buttons say their caption, the caption's Help and Close too.
    for (CSkinButton* button : {&m_btnHide, &m_btnUpdate, &m_btnSaveGroup, &m_btnReveal, &m_btnSave, &m_btnCancel,
                                &m_btnHelp, &m_btnClose})
        Describe(*button, {button->GetWindowText().GetString(), ROLE_SYSTEM_PUSHBUTTON});
    for (int id : {IDC_HIDE_DESKTOP, IDC_HIDE_TASK, IDC_CLOSE_WINDOWS}) {
        HWND box = ::GetDlgItem(m_hWnd, id);
        Describe(box, {CWnd::FromHandle(box)->GetWindowText().GetString(), ROLE_SYSTEM_CHECKBUTTON,
                       AccessibleFacts::Extra::CheckState});
    }
    Describe(m_hotKeyGroup, {kGroupHotKeyName, ROLE_SYSTEM_HOTKEYFIELD});
    Describe(m_hotKeyWindow, {kWindowHotKeyName, ROLE_SYSTEM_HOTKEYFIELD});
    for (auto [list, name] : {std::pair{&m_listVisible, kVisibleListName}, std::pair{&m_listHidden, kHiddenListName}}) {
        Describe(*list, {name, ROLE_SYSTEM_LIST});
        // The stand-in bars tell the position of the list's own.
        Describe(list->m_vertBar, {kVerticalBarName, ROLE_SYSTEM_SCROLLBAR, AccessibleFacts::Extra::ScrollPosition,
                                   list->m_hWnd, SB_VERT});
        Describe(list->m_horzBar, {kHorizontalBarName, ROLE_SYSTEM_SCROLLBAR, AccessibleFacts::Extra::ScrollPosition,
                                   list->m_hWnd, SB_HORZ});
    }
}
