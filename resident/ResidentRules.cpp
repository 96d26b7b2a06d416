// The rules that hide windows as they appear: read at start, applied by
// every refresh (and sooner when the system reports a new window), changed
// by the command line and the icon's menu.
#include "resident/QuellanResident.h"

#include "catalogue/HideRuleCommand.h"
#include "catalogue/HideRuleFile.h"

void CQuellanResident::StartRules()
{
    m_rules.Load();
    WatchForRules();
}

void CQuellanResident::WatchForRules()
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
CommandAnswer CQuellanResident::RunRuleCommand(const RuleCommand& command)
{
    HideRuleBook after = m_rules.Book();
    const CommandAnswer answer = RunHideRuleCommand(command, after, TriedFiles());
    const bool changed = !(after == m_rules.Book());
    m_rules.Take(after);
    WatchForRules();
    if (changed) Refresh();
    return answer;
}

bool CQuellanResident::SetRulesPaused(bool paused)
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
    if (!paused) Refresh();
    return change == HideRuleChange::Changed;
}

LRESULT CQuellanResident::OnWindowAppeared(WPARAM, LPARAM window)
{
    m_appearEvents.Note(reinterpret_cast<HWND>(window));
    if (m_appearEvents.Waiting()) SetTimer(kAppearedTimerId, kAppearedLookMs);
    return 0;
}

// A refresh only when a reported window is one the rules would hide now.
void CQuellanResident::OnAppearedTimer()
{
    bool hides = false;
    for (HWND hwnd : m_appearEvents.TakeVisible()) hides = hides || m_rules.WouldHide(hwnd, ::GetCurrentProcessId());
    if (!m_appearEvents.Waiting()) KillTimer(kAppearedTimerId);
    if (hides) Refresh();
}
