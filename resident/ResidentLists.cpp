// The catalogue's refresh and its pacing, and the Hide and Reveal that the
// view asks for.
#include "resident/QuellanResident.h"

// Away, a refresh is the rules' alone: it touches no list, and with no rule
// to apply it does not even look at the windows. The lists catch up as the
// view shows again.
void CQuellanResident::Refresh()
{
    UpdateLists(ListsAway());
}

void CQuellanResident::UpdateLists(bool away)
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
    if (!away && m_view) m_view->ShowLists(m_catalogue);
}

// Away and without rules a refresh does nothing, yet each tick wakes the
// program: the timer rests then, and the lists catch up as the view shows.
void CQuellanResident::KeepRefreshTimer(bool away)
{
    const bool wanted = m_started && (!away || m_rules.Active());
    if (wanted == m_refreshTimerOn) return;
    if (wanted)
        m_refreshTimerOn = SetTimer(kRefreshTimerId, kRefreshIntervalMs) != 0;
    else
        m_refreshTimerOn = !KillTimer(kRefreshTimerId);
}

// Sent before the view is visible: it counts as shown already.
void CQuellanResident::ViewShown(bool shown)
{
    if (shown && m_listsBehind) UpdateLists(false);
    KeepRefreshTimer(!shown);
}

void CQuellanResident::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimerId) Refresh();
    if (id == kAppearedTimerId) OnAppearedTimer();
}

// The selected rows are hidden in one command, recorded in one write.
void CQuellanResident::HideVisible(const std::vector<int>& visibleIndices)
{
    const HideOutcome outcome = m_catalogue.HideVisibleWindows(visibleIndices);
    Refresh();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(true);
}

// Every index names an entry of the array as it stood when the command
// began, up to the first that names none.
void CQuellanResident::RevealHidden(const std::vector<int>& hiddenIndices)
{
    m_catalogue.RevealHiddenWindows(hiddenIndices);
    Refresh();
    TellRefused(false);
}
