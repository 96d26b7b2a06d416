// The dialog's window lists: set-up, what they show, "Hide", "Reveal" and
// "Update", and the keys that act on the focused list.
#include "dialog/QuellanDlg.h"

#include "dialog/RowPos.h"
#include "resident/Tips.h"

namespace {

constexpr wchar_t kColumnLayout[] = L"Title,300;Class,200;Pos,30";

}  // namespace

void CQuellanDlg::SetUpWindowLists()
{
    m_listVisible.SetUpWindowList(kColumnLayout, kPosColumn);
    m_listHidden.SetUpWindowList(kColumnLayout, kPosColumn);
}

void CQuellanDlg::ShowLists(const CWindowCatalogue& catalogue)
{
    m_visibleView.Refresh(catalogue.VisibleWindows());
    m_hiddenView.Refresh(catalogue.HiddenWindows());
}

void CQuellanDlg::OnUpdateLists()
{
    m_resident.Refresh();
}

void CQuellanDlg::OnHideWindow()
{
    const std::vector<int> positions = SelectedPositions(m_listVisible);
    if (positions.empty())
        Tell(kTipSelectVisible);
    else
        m_resident.HideVisible(positions);
}

void CQuellanDlg::OnRevealWindow()
{
    const std::vector<int> positions = SelectedPositions(m_listHidden);
    if (positions.empty())
        Tell(kTipSelectHidden);
    else
        m_resident.RevealHidden(positions);
}

// The dialog manager turns Enter into IDOK wherever the focus is (a skinned
// button draws itself, so the manager does not press it), and the dialog has
// no OK button: Enter presses the focused push button, as Space does, and in
// a list it is the list's own command. The buttons that end the program
// (Close, Cancel and the own key's Save) take Space or a click, never Enter.
void CQuellanDlg::OnOK()
{
    const HWND focus = ::GetFocus();
    if (focus == m_listVisible.m_hWnd)
        OnHideWindow();
    else if (focus == m_listHidden.m_hWnd)
        OnRevealWindow();
    else if (EnterPresses(focus))
        ::SendMessageW(focus, BM_CLICK, 0, 0);
}

bool CQuellanDlg::EnterPresses(HWND focus) const
{
    if (!focus || ::GetParent(focus) != m_hWnd) return false;
    for (const CSkinButton* button : {&m_btnHide, &m_btnReveal, &m_btnUpdate, &m_btnSaveGroup, &m_btnHelp})
        if (focus == button->m_hWnd) return ::IsWindowEnabled(focus) != FALSE;
    return false;
}

void CQuellanDlg::OnVisibleListKeyDown(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE)
        OnHideWindow();
}
