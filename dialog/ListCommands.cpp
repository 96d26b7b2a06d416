// The dialog's window lists: set-up, refresh, "Hide", "Reveal" and "Update".
#include "dialog/QuellanDlg.h"

#include "catalogue/RowTexts.h"
#include "dialog/RowPos.h"
#include "dialog/Tips.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kColumnLayout[] = L"Title,300;Class,200;Pos,30";

int FirstSelectedRow(const CListCtrl& list)
{
    return list.GetNextItem(-1, LVNI_SELECTED);
}

void AppendCatalogueRows(CSkinListCtrl& list, const CHandleArray& windows)
{
    for (int i = 0; i < windows.GetCount(); ++i) {
        RowTexts row = GetRowTexts(windows[i], i);
        list.AppendRow(row.title.GetString(), row.className.GetString(), row.pos.GetString());
    }
}

void RestoreSelection(CListCtrl& list, int row)
{
    if (row >= 0 && row < list.GetItemCount()) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

// Rows go in without a repaint each; the list paints once when it is done.
class RedrawPause {
public:
    explicit RedrawPause(CWnd& list) : m_list(list) { m_list.SendMessage(WM_SETREDRAW, FALSE); }
    ~RedrawPause()
    {
        m_list.SendMessage(WM_SETREDRAW, TRUE);
        m_list.Invalidate(FALSE);
        // The list erases nothing and its paint syncs the scroll bars anyway:
        // a pending erase (the list view may ask for one itself) would only
        // draw both bars once more. Validating nothing drops it.
        const RECT nothing{};
        ::RedrawWindow(m_list.m_hWnd, &nothing, nullptr, RDW_VALIDATE | RDW_NOERASE | RDW_NOCHILDREN);
    }
    RedrawPause(const RedrawPause&) = delete;
    RedrawPause& operator=(const RedrawPause&) = delete;

private:
    CWnd& m_list;
};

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
    const int visibleSelected = FirstSelectedRow(m_listVisible);
    const int hiddenSelected = FirstSelectedRow(m_listHidden);
    RedrawPause visiblePause(m_listVisible);
    RedrawPause hiddenPause(m_listHidden);
    m_listVisible.ClearRows();
    m_listHidden.ClearRows();
    m_catalogue.RebuildVisibleWindows();
    AppendCatalogueRows(m_listVisible, m_catalogue.VisibleWindows());
    AppendCatalogueRows(m_listHidden, m_catalogue.HiddenWindows());
    RestoreSelection(m_listVisible, visibleSelected);
    RestoreSelection(m_listHidden, hiddenSelected);
}

void CQuellanDlg::OnHideWindow()
{
    int row = FirstSelectedRow(m_listVisible);
    if (row < 0) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    while (row >= 0) {
        const int next = m_listVisible.GetNextItem(row, LVNI_SELECTED);
        if (!m_catalogue.HideVisibleWindow(RowPos(m_listVisible, row))) break;
        row = next;
    }
    OnUpdateLists();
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
