// The dialog's window lists: set-up, refresh, "Hide", "Reveal" and "Update".
#include "dialog/QuellanDlg.h"

#include "dialog/RowPos.h"
#include "dialog/Tips.h"

#include "framework/WinApp.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kColumnLayout[] = L"Title,300;Class,200;Pos,30";

int FirstSelectedRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_SELECTED);
}

}  // namespace

void CQuellanDlg::StartWindowLists()
{
    SetUpWindowLists();
    // What an earlier run hid and never revealed (it may have been killed).
    m_catalogue.RestoreHiddenWindows();
    OnUpdateLists();
    SetTimer(kRefreshTimerId, kRefreshIntervalMs);
}

void CQuellanDlg::SetUpWindowLists()
{
    m_listVisible.SetUpWindowList(kColumnLayout, kPosColumn);
    m_listHidden.SetUpWindowList(kColumnLayout, kPosColumn);
}

void CQuellanDlg::OnUpdateLists()
{
    m_catalogue.RebuildVisibleWindows();
    m_visibleView.Refresh(m_catalogue.VisibleWindows());
    m_hiddenView.Refresh(m_catalogue.HiddenWindows());
}

void CQuellanDlg::OnHideWindow()
{
    int row = FirstSelectedRow(m_listVisible);
    if (row < 0) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool notRecorded = false;
    while (row >= 0) {
        const int next = m_listVisible.GetNextItem(row, LVNI_SELECTED);
        const HideOutcome outcome = m_catalogue.HideVisibleWindow(RowPos(m_listVisible, row));
        notRecorded = outcome.kind == HideOutcome::NotRecorded;
        if (!outcome) break;
        row = next;
    }
    OnUpdateLists();
    if (notRecorded) TellNotRecorded();
}

void CQuellanDlg::OnRevealWindow()
{
    int row = FirstSelectedRow(m_listHidden);
    if (row < 0) {
        MessageBox(kTipSelectHidden, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Every Pos names an entry of the array as it stood when the command
    // began; entries removed by earlier rows shift the later ones down.
    const int countAtStart = m_catalogue.HiddenWindows().GetCount();
    std::vector<int> removed;
    while (row >= 0) {
        const int next = m_listHidden.GetNextItem(row, LVNI_SELECTED);
        const int index = RowPos(m_listHidden, row);
        if (index < 0 || index >= countAtStart) break;
        if (std::find(removed.begin(), removed.end(), index) == removed.end()) {
            const auto before = std::count_if(removed.begin(), removed.end(), [&](int r) { return r < index; });
            m_catalogue.RevealHiddenWindow(index - static_cast<int>(before));
            removed.push_back(index);
        }
        row = next;
    }
    OnUpdateLists();
}

void CQuellanDlg::TellNotRecorded()
{
    CWinApp* app = AfxGetApp();
    const CString tried = app ? app->GetProfileWritePathsText() : CString();
    CString text;
    text.Format(kTipNotRecorded, tried.GetString());
    MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}
