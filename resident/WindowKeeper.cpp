#include "resident/WindowKeeper.h"

#include "catalogue/HideRuleCommand.h"
#include "catalogue/HideRuleFile.h"
#include "framework/WinApp.h"
#include "resident/RefusalText.h"
#include "resident/Tips.h"

#include <numeric>

CWindowKeeper::CWindowKeeper(WindowAsking asking, CKeeperEvents& events)
    : m_events(events), m_catalogue(std::move(asking))
{
}

void CWindowKeeper::Start(HWND window)
{
    m_window = window;
    m_catalogue.RestoreGroup();
    // What an earlier run hid and never revealed (it may have been killed).
    m_catalogue.RestoreHiddenWindows();
    m_rules.Load();
    WatchForRules();
    UpdateLists(m_events.ListsAway());
}

void CWindowKeeper::Stop()
{
    m_startedHidden.Stop();
    m_appearEvents.Stop();
    KeepRefreshTimer(true);
    m_window = nullptr;
}

// Away, a refresh is the rules' alone: it touches no list, and with no rule
// to apply it does not even look at the windows.
void CWindowKeeper::Refresh()
{
    UpdateLists(m_events.ListsAway());
}

void CWindowKeeper::UpdateLists(bool away)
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
    m_events.HiddenCountChanged();
    if (!away) m_events.ShowLists(m_catalogue);
}

// Sent before the lists are visible: they count as shown already.
void CWindowKeeper::ListsShown(bool shown)
{
    if (shown && m_listsBehind) UpdateLists(false);
    KeepRefreshTimer(!shown);
}

// Away and without rules a refresh does nothing, yet each tick wakes the
// program: the timer rests then, and the lists catch up as they show.
void CWindowKeeper::KeepRefreshTimer(bool away)
{
    const bool wanted = m_window && (!away || m_rules.Active());
    if (wanted == m_refreshTimerOn) return;
    if (wanted)
        m_refreshTimerOn = ::SetTimer(m_window, kRefreshTimerId, kRefreshIntervalMs, nullptr) != 0;
    else
        m_refreshTimerOn = !::KillTimer(m_window, kRefreshTimerId);
}

void CWindowKeeper::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimerId) Refresh();
    if (id == kAppearedTimerId) OnAppearedTimer();
    if (id == CStartedHidden::kTimerId) {
        m_startedHidden.OnTimer();
        if (!m_startedHidden.Active()) WatchForRules();
    }
}

// The system's word of new windows only while rules apply or a started
// program is watched.
void CWindowKeeper::WatchForRules()
{
    if ((m_rules.Active() || m_startedHidden.Active()) && m_window)
        m_appearEvents.Start(m_window, kWindowAppearedMessage);
    else
        m_appearEvents.Stop();
    KeepRefreshTimer(m_events.ListsAway());
}

void CWindowKeeper::OnWindowAppeared(HWND window)
{
    m_startedHidden.Note(window);
    if (!m_rules.Active()) return;
    m_appearEvents.Note(window);
    if (m_appearEvents.Waiting()) ::SetTimer(m_window, kAppearedTimerId, kAppearedLookMs, nullptr);
}

// A refresh only when a reported window is one the rules would hide now.
void CWindowKeeper::OnAppearedTimer()
{
    bool hides = false;
    for (HWND hwnd : m_appearEvents.TakeVisible()) hides = hides || m_rules.WouldHide(hwnd, ::GetCurrentProcessId());
    if (!m_appearEvents.Waiting()) ::KillTimer(m_window, kAppearedTimerId);
    if (hides) Refresh();
}

// The selected rows are hidden in one command, recorded in one write.
void CWindowKeeper::HideVisible(const std::vector<int>& visibleIndices)
{
    Hide(visibleIndices);
}

bool CWindowKeeper::Hide(const std::vector<int>& visibleIndices)
{
    const HideOutcome outcome = m_catalogue.HideVisibleWindows(visibleIndices);
    const bool hidden = outcome && m_catalogue.Refused().empty();
    Refresh();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(true);
    return hidden;
}

// Every index names an entry of the array as it stood when the command
// began, up to the first that names none.
void CWindowKeeper::RevealHidden(const std::vector<int>& hiddenIndices)
{
    m_catalogue.RevealHiddenWindows(hiddenIndices);
    Refresh();
    TellRefused(false);
}

void CWindowKeeper::RevealAll()
{
    std::vector<int> all(m_catalogue.HiddenWindows().GetSize());
    std::iota(all.begin(), all.end(), 0);
    m_catalogue.RevealHiddenWindows(all);
    Refresh();
}

// A menu runs a message loop, and a command of a later start may have
// changed the array meanwhile.
void CWindowKeeper::RevealListed(HWND listed, int listedIndex)
{
    const CHandleArray& hidden = m_catalogue.HiddenWindows();
    int index = listedIndex < hidden.GetSize() && hidden[listedIndex] == listed ? listedIndex : -1;
    for (int i = 0; index < 0 && i < hidden.GetSize(); ++i)
        if (hidden[i] == listed) index = i;
    if (index >= 0) m_catalogue.RevealHiddenWindow(index);
    Refresh();
}

namespace {

bool Hideable(HWND window)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    return window && process != ::GetCurrentProcessId() && window != ::GetDesktopWindow() &&
           window != ::GetShellWindow() && !IsShellClass(className);
}

}  // namespace

void CWindowKeeper::HideFront()
{
    HideWithOwned(::GetForegroundWindow());
}

bool CWindowKeeper::HideWithOwned(HWND window)
{
    if (window) window = ::GetAncestor(window, GA_ROOTOWNER);
    if (!Hideable(window)) return false;
    m_catalogue.RebuildVisibleWindows();
    const CHandleArray& visible = m_catalogue.VisibleWindows();
    for (int i = 0; i < visible.GetSize(); ++i)
        if (visible[i] == window) return Hide({i});
    return false;
}

void CWindowKeeper::RevealLast()
{
    const int count = m_catalogue.HiddenWindows().GetSize();
    if (count > 0) RevealHidden({count - 1});
}

void CWindowKeeper::ToggleGroup()
{
    const bool hiding = m_catalogue.Group().hidden.IsEmpty();
    const HideOutcome outcome = m_catalogue.ToggleGroup();
    Refresh();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(hiding);
}

bool CWindowKeeper::SaveGroup(const std::vector<int>& visibleIndices)
{
    m_catalogue.SaveGroup(visibleIndices);
    return m_catalogue.StoreGroup();
}

CommandAnswer CWindowKeeper::RunWindowCommand(const WindowCommand& command)
{
    if (command.kind == WindowCommand::Rule) return RunRuleCommand(command.rule);
    const CommandAnswer answer = ::RunWindowCommand(m_catalogue, command, ::GetCurrentProcessId(), TriedFiles());
    if (command.kind != WindowCommand::Usage) Refresh();
    return answer;
}

void CWindowKeeper::RunProgramHidden(const ProgramStart& start, std::unique_ptr<CLaterAnswer> later)
{
    // The word of new windows comes before the program can make one.
    if (m_window) m_appearEvents.Start(m_window, kWindowAppearedMessage);
    m_startedHidden.Start(m_window, start, std::move(later));
    WatchForRules();
}

// As /hide /hwnd would: with the windows it owns, recorded first.
CommandAnswer CWindowKeeper::HideStarted(HWND window)
{
    WindowCommand hide;
    hide.kind = WindowCommand::Hide;
    hide.target.kind = WindowTarget::Handle;
    hide.target.number = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
    CommandAnswer answer = RunWindowCommand(hide);
    if (answer.exitCode == kExitNotRecorded) TellNotRecorded();
    return answer;
}

// The answer comes once the rules in force have judged the visible windows
// again, whatever changed them (this command, or another writer of the file
// that a listing brings in).
CommandAnswer CWindowKeeper::RunRuleCommand(const RuleCommand& command)
{
    HideRuleBook after = m_rules.Book();
    const CommandAnswer answer = RunHideRuleCommand(command, after, TriedFiles());
    const bool changed = !(after == m_rules.Book());
    m_rules.Take(after);
    WatchForRules();
    if (changed) Refresh();
    return answer;
}

bool CWindowKeeper::SetRulesPaused(bool paused)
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

std::wstring CWindowKeeper::TriedFiles()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

CString CWindowKeeper::NotRecordedText()
{
    CString text;
    text.Format(kTipNotRecorded, TriedFiles().c_str());
    return text;
}

void CWindowKeeper::TellRefused(bool hiding)
{
    const CString text =
        RefusedText(m_catalogue.Refused(), hiding ? kTipNotHiddenHigherRights : kTipNotRevealedHigherRights);
    if (!text.IsEmpty()) m_events.Tell(text);
}
