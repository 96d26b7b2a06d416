// The dialog for the keyboard and for screen readers: Tab walks the controls
// as a reader sees them with the caption's buttons last, the focus starts in
// the visible list, and every control has a name and a role.
#include "dialog/QuellanDlg.h"

#include "dialog/ControlNames.h"
#include "dialog/ReadingOrder.h"

#include <oleacc.h>

#include <vector>

namespace {

bool IsStatic(HWND window)
{
    wchar_t className[16]{};
    ::GetClassNameW(window, className, 16);
    return ::lstrcmpiW(className, L"Static") == 0;
}

// Tab stops and labels take their turn; the rest (frames, the lists'
// stand-in scroll bars) stays below them.
bool TakesATurn(HWND window)
{
    if (::GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) return true;
    return IsStatic(window) && ::GetWindowTextLengthW(window) > 0;
}

ReadingBox BoxIn(HWND parent, HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

// The tab order is the windows' stacking order; the template keeps its own.
void CQuellanDlg::ArrangeTabOrder()
{
    std::vector<HWND> windows;
    std::vector<ReadingBox> boxes;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!TakesATurn(child) || child == m_btnHelp.m_hWnd || child == m_btnClose.m_hWnd) continue;
        windows.push_back(child);
        boxes.push_back(BoxIn(m_hWnd, child));
    }
    std::vector<HWND> order;
    for (int index : ReadingOrder(boxes)) order.push_back(windows[index]);
    order.push_back(m_btnHelp.m_hWnd);
    order.push_back(m_btnClose.m_hWnd);
    HWND after = HWND_TOP;
    for (HWND window : order) {
        ::SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = window;
    }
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
