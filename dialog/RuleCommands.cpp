// The rules that hide windows as they appear, in the running dialog: read at
// start, applied by every refresh (and sooner when the system reports a new
// window), changed by the command line and the notification area's menu.
#include "dialog/QuellanDlg.h"

#include "catalogue/HideRuleCommand.h"
#include "catalogue/HideRuleFile.h"
#include "framework/WinApp.h"

namespace {

std::wstring TriedFiles()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

}  // namespace

void CQuellanDlg::StartRules()
{
    m_rules.Load();
    WatchForRules();
}

void CQuellanDlg::WatchForRules()
{
    if (m_rules.Active())
        m_appearEvents.Start(m_hWnd, kWindowAppearedMessage);
    else
        m_appearEvents.Stop();
    KeepRefreshTimer(ListsAway());
}

// The answer comes once the rules in force have judged the visible windows
// again, whatever changed them (this command, or another writer of the file
// that a listing brings in).
CommandAnswer CQuellanDlg::RunRuleCommand(const RuleCommand& command)
{
    HideRuleBook after = m_rules.Book();
    const CommandAnswer answer = RunHideRuleCommand(command, after, TriedFiles());
    const bool changed = !(after == m_rules.Book());
    m_rules.Take(after);
    WatchForRules();
    if (changed) OnUpdateLists();
    return answer;
}

std::vector<std::wstring> CQuellanDlg::RuleLines() const
{
    return m_rules.Lines();
}

bool CQuellanDlg::RulesPaused() const
{
    return m_rules.Book().paused;
}

bool CQuellanDlg::SetRulesPaused(bool paused)
{
    HideRuleBook after = m_rules.Book();
    const HideRuleChange change = ChangeHideRules(
        [paused](HideRuleBook& book) {
            book.paused = paused;
            return true;
        },
        after);
    after.paused = paused;
    m_rules.Take(after);
    WatchForRules();
    if (!paused) OnUpdateLists();
    return change == HideRuleChange::Changed;
}

bool CQuellanDlg::ListsAway() const
{
    return !m_bShown || !::IsWindowVisible(m_hWnd);
}

LRESULT CQuellanDlg::OnWindowAppeared(WPARAM, LPARAM window)
{
    m_appearEvents.Note(reinterpret_cast<HWND>(window));
    if (m_appearEvents.Waiting()) SetTimer(kAppearedTimerId, kAppearedLookMs);
    return 0;
}

// A refresh only when a reported window is one the rules would hide now.
void CQuellanDlg::OnAppearedTimer()
{
    bool hides = false;
    for (HWND hwnd : m_appearEvents.TakeVisible()) hides = hides || m_rules.WouldHide(hwnd, ::GetCurrentProcessId());
    if (!m_appearEvents.Waiting()) KillTimer(kAppearedTimerId);
    if (hides) OnUpdateLists();
}

// Lists a refresh left behind while the dialog was away catch up as it shows.
LRESULT CQuellanDlg::OnShowWindowMessage(WPARAM shown, LPARAM)
{
    const LRESULT result = Default();
    // Sent before the dialog is visible: it counts as shown already.
    if (shown && m_listsBehind) UpdateLists(false);
    KeepRefreshTimer(!shown);
    return result;
}
