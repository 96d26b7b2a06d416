// The dialog's window lists: set-up, refresh, "Hide", "Reveal" and "Update",
// and the keys that act on the focused list.
#include "dialog/QuellanDlg.h"

#include "dialog/RefusalTip.h"
#include "dialog/RowPos.h"
#include "dialog/Tips.h"

#include "framework/WinApp.h"

#include <vector>

namespace {

constexpr wchar_t kColumnLayout[] = L"Title,300;Class,200;Pos,30";

std::vector<int> SelectedRows(const CListCtrl& list)
{
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

}  // namespace

void CQuellanDlg::StartWindowLists()
{
    SetUpWindowLists();
    // What an earlier run hid and never revealed (it may have been killed).
    m_catalogue.RestoreHiddenWindows();
    StartRules();
    OnUpdateLists();
    KeepRefreshTimer(false);
}

// Away and without rules a refresh does nothing, yet each tick wakes the
// program: the timer rests then, and the lists catch up as the dialog shows.
void CQuellanDlg::KeepRefreshTimer(bool away)
{
    const bool wanted = !away || m_rules.Active();
    if (wanted == m_refreshTimerOn) return;
    if (wanted)
        m_refreshTimerOn = SetTimer(kRefreshTimerId, kRefreshIntervalMs) != 0;
    else
        m_refreshTimerOn = !KillTimer(kRefreshTimerId);
}

void CQuellanDlg::SetUpWindowLists()
{
    m_listVisible.SetUpWindowList(kColumnLayout, kPosColumn);
    m_listHidden.SetUpWindowList(kColumnLayout, kPosColumn);
}

// Away, a refresh is the rules' alone: it touches no list, and with no rule
// to apply it does not even look at the windows. The lists catch up as the
// dialog shows again.
void CQuellanDlg::OnUpdateLists()
{
    UpdateLists(ListsAway());
}

void CQuellanDlg::UpdateLists(bool away)
{
    if (away && !m_rules.Active()) {
        m_listsBehind = true;
        return;
    }
    m_catalogue.RebuildVisibleWindows();
    // What the rules hid leaves the visible array at the next rebuild.
    if (m_rules.Apply(m_catalogue, ::GetCurrentProcessId())) m_catalogue.RebuildVisibleWindows();
    m_listsBehind = away;
    // Away, the icon is what shows what the rules hid.
    UpdateTrayTip();
    if (away) return;
    m_visibleView.Refresh(m_catalogue.VisibleWindows());
    m_hiddenView.Refresh(m_catalogue.HiddenWindows());
}

// The selected rows are hidden in one command, recorded in one write.
void CQuellanDlg::OnHideWindow()
{
    const std::vector<int> rows = SelectedRows(m_listVisible);
    if (rows.empty()) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<int> indices;
    for (int row : rows) indices.push_back(RowPos(m_listVisible, row));
    const HideOutcome outcome = m_catalogue.HideVisibleWindows(indices);
    OnUpdateLists();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(*this, m_catalogue.Refused(), kTipNotHiddenHigherRights);
}

void CQuellanDlg::OnRevealWindow()
{
    const std::vector<int> rows = SelectedRows(m_listHidden);
    if (rows.empty()) {
        MessageBox(kTipSelectHidden, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Every Pos names an entry of the array as it stood when the command
    // began, up to the first that names none.
    std::vector<int> indices;
    for (int row : rows) indices.push_back(RowPos(m_listHidden, row));
    m_catalogue.RevealHiddenWindows(indices);
    OnUpdateLists();
    TellRefused(*this, m_catalogue.Refused(), kTipNotRevealedHigherRights);
}

// The dialog manager turns Enter into IDOK wherever the focus is; the
// dialog has no OK button, so Enter means the focused list's own command.
void CQuellanDlg::OnOK()
{
    const HWND focus = ::GetFocus();
    if (focus == m_listVisible.m_hWnd)
        OnHideWindow();
    else if (focus == m_listHidden.m_hWnd)
        OnRevealWindow();
}

void CQuellanDlg::OnVisibleListKeyDown(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE)
        OnHideWindow();
}

void CQuellanDlg::TellNotRecorded()
{
    CWinApp* app = AfxGetApp();
    const CString tried = app ? app->GetProfileWritePathsText() : CString();
    CString text;
    text.Format(kTipNotRecorded, tried.GetString());
    MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}
