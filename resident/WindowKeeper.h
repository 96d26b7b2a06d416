// The windows Quellan keeps: the catalogue and its journal, the rules and the
// system's word of new windows, and the refresh's pacing. Every change of the
// catalogue goes through here, whoever asks (the dialog's buttons, a key, the
// icon's menu, a later start's command line), and what a change could not do
// is told through the events.
#pragma once
#include "catalogue/HideRules.h"
#include "catalogue/WindowAppearEvents.h"
#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommandRun.h"
#include "resident/KeeperEvents.h"
#include "resident/StartedHidden.h"

#include <string>
#include <utility>
#include <vector>

class CWindowKeeper {
public:
    // The lists refresh every ten seconds, while there is work for a refresh.
    static constexpr UINT_PTR kRefreshTimerId = 1;
    static constexpr UINT kRefreshIntervalMs = 10000;
    // The system's word of another program's new window, while rules apply,
    // and the timer that looks at such windows until they show.
    static constexpr UINT kWindowAppearedMessage = WM_APP + 20;
    static constexpr UINT_PTR kAppearedTimerId = 2;
    static constexpr UINT kAppearedLookMs = 100;

    CWindowKeeper(WindowAsking asking, CKeeperEvents& events);
    CWindowKeeper(const CWindowKeeper&) = delete;
    CWindowKeeper& operator=(const CWindowKeeper&) = delete;

    // What an earlier run hid, the group and the rules; `window` takes the
    // timers and the system's word of new windows.
    void Start(HWND window);
    void Stop();

    const CWindowCatalogue& Catalogue() const { return m_catalogue; }
    CWindowCatalogue& CatalogueToDrive() { return m_catalogue; }

    // Away, only the rules' part: the lists catch up as they show.
    void Refresh();
    void ListsShown(bool shown);
    void OnTimer(UINT_PTR id);
    void OnWindowAppeared(HWND window);

    void HideVisible(const std::vector<int>& visibleIndices);
    void RevealHidden(const std::vector<int>& hiddenIndices);
    void RevealAll();
    // The hidden window a menu listed, wherever it stands in the array now.
    void RevealListed(HWND listed, int listedIndex);
    // Hides the group unless its last toggle hid it.
    void ToggleGroup();
    // The window in front with its owned windows, as a Hide of its row; not
    // Quellan's own, the desktop or the shell. Nothing in front, nothing done.
    void HideFront();
    // `window`'s top owner with its owned windows, the same way; true when
    // it was hidden (recorded, and the system let it be asked).
    bool HideWithOwned(HWND window);
    // The window hidden last (the order survives a restart in the journal).
    void RevealLast();
    // False when the settings file could not keep the group.
    bool SaveGroup(const std::vector<int>& visibleIndices);

    CommandAnswer RunWindowCommand(const WindowCommand& command);
    // /run: the program started and its windows hidden as they show, for
    // its seconds; the answer goes back with the first one hidden.
    void RunProgramHidden(const ProgramStart& start, std::unique_ptr<CLaterAnswer> later);
    bool WatchingPrograms() const { return m_startedHidden.Active(); }
    int ProgramsTaken() const { return m_startedHidden.Taken(); }
    CommandAnswer RunRuleCommand(const RuleCommand& command);
    std::vector<std::wstring> RuleLines() const { return m_rules.Lines(); }
    bool RulesPaused() const { return m_rules.Book().paused; }
    // False when the settings file could not keep it (it holds for this run).
    bool SetRulesPaused(bool paused);
    void SwapRules(CHideRules& rules) { std::swap(m_rules, rules); }

    // The settings files a change tried, for a "Tip" or a command's answer.
    static std::wstring TriedFiles();
    // The "Tip" for a window (or a change) the settings file could not keep.
    static CString NotRecordedText();

private:
    bool Hide(const std::vector<int>& visibleIndices);
    void UpdateLists(bool away);
    void KeepRefreshTimer(bool away);
    void WatchForRules();
    void OnAppearedTimer();
    CommandAnswer HideStarted(HWND window);
    void TellRefused(bool hiding);
    void TellNotRecorded() { m_events.Tell(NotRecordedText()); }

    CKeeperEvents& m_events;
    CWindowCatalogue m_catalogue;
    CHideRules m_rules;
    CWindowAppearEvents m_appearEvents;
    CStartedHidden m_startedHidden{[this](HWND window) { return HideStarted(window); }};
    HWND m_window = nullptr;
    // A refresh while the lists were away left them as they were.
    bool m_listsBehind = false;
    bool m_refreshTimerOn = false;
};
