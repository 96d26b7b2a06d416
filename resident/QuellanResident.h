// Quellan in the background, for the whole run: the catalogue of windows and
// its journal, the rules and the system's word of new windows, the refresh's
// pacing, the mouse hook, the hot keys and the group, the notification-area
// icon and its menu, and the command lines of later starts. It owns a hidden
// window of its own, so that hot keys, the icon's clicks, a new taskbar's
// word and the commands reach it whether or not a dialog is up, and a test
// drives it with no dialog at all. What the user sees goes through the view.
// Its parts work on their own; it starts them, routes its window's messages
// to them in a line each, and stands between them and the view.
#pragma once
#include "catalogue/HotKeyRules.h"
#include "framework/Wnd.h"
#include "pellix/Pellix.h"
#include "resident/CommandChannel.h"
#include "resident/HelpViewer.h"
#include "resident/KeeperEvents.h"
#include "resident/ResidentHotKeys.h"
#include "resident/ResidentTray.h"
#include "resident/ResidentView.h"
#include "resident/RightClickMinimize.h"
#include "resident/WindowKeeper.h"
#include "resident/WindowMessageFilter.h"

#include <memory>
#include <string>
#include <vector>

// Posted by a second start of the program: show the dialog, in front; with
// kShowMoreKeys as its WPARAM, "More keys" over it.
inline constexpr UINT WM_QUELLAN_SHOW = WM_APP + 1;
inline constexpr WPARAM kShowMoreKeys = 1;
// The background window's class and title, by which a later start finds the
// running program (the title is given last, once the start-up is done).
inline constexpr wchar_t kResidentWindowClass[] = L"Quellan.Background";
inline constexpr wchar_t kResidentWindowTitle[] = L"Quellan";

class CQuellanResident : public CWnd, private CKeeperEvents {
public:
    static constexpr UINT_PTR kRefreshTimerId = CWindowKeeper::kRefreshTimerId;
    static constexpr UINT kRefreshIntervalMs = CWindowKeeper::kRefreshIntervalMs;
    static constexpr UINT kTrayMessage = CResidentTray::kTrayMessage;
    // Posted to bring the icon's tip up to date once the lists are drawn.
    static constexpr UINT kTrayTipMessage = WM_APP + 9;
    // Posted by the start: the icon comes once the dialog is set up, before
    // it shows (see Start).
    static constexpr UINT kTrayIconMessage = WM_APP + 10;

    // `asking`: how the catalogue asks the system about other programs'
    // windows; a test stands in for what Windows refuses and Wine never does.
    explicit CQuellanResident(WindowAsking asking = WindowAsking::System());
    ~CQuellanResident() override;
    CQuellanResident(const CQuellanResident&) = delete;
    CQuellanResident& operator=(const CQuellanResident&) = delete;

    // Its window, the stored keys, the hook, what an earlier run hid, the
    // rules, the icon; false when its window could not be made.
    bool Start();
    // The run ends: the chord's windows come back, the hook and the icon go.
    void Stop();

    // The view shows the lists from now on; answers the "Tip" the start-up
    // left to tell (the stored keys that could not be used), empty if none.
    CString Attach(CResidentView& view);
    void Detach();

    const CWindowCatalogue& Catalogue() const { return m_keeper.Catalogue(); }
    // "Update" and the timer; away, only the rules' part.
    void Refresh() { m_keeper.Refresh(); }
    // The view was shown or put away: lists left behind catch up.
    void ViewShown(bool shown) { m_keeper.ListsShown(shown); }
    // The rows' places in the catalogue's arrays, in one command each; what
    // could not be done is told through the view.
    void HideVisible(const std::vector<int>& visibleIndices) { m_keeper.HideVisible(visibleIndices); }
    void RevealHidden(const std::vector<int>& hiddenIndices) { m_keeper.RevealHidden(hiddenIndices); }

    // The two keys: stored and made the one key of their kind. A Save that
    // did not fully succeed is told.
    void SaveOwnWindowKey(StoredHotKey key);
    void SaveGroupKey(StoredHotKey key, const std::vector<int>& visibleIndices);

    // The keys beyond the two: as stored, each with whether Windows or
    // another program held it when last registered; a Save stores and
    // registers them all (false when the settings file could not keep them).
    MoreKeyStates MoreKeys() const { return m_hotKeys.MoreKeys(); }
    bool SaveMoreKeys(const MoreKeySet& keys) { return m_hotKeys.SaveMoreKeys(keys); }

    // The mouse-chord library's three switches (1 to 3).
    void SetChordSwitch(int which, bool on);
    // Before the program ends: the chord's hidden windows come back.
    void ReadyForExit() { m_hook.UseForExit(); }

    // Rules: changed by the command line and the icon's menu.
    CommandAnswer RunRuleCommand(const RuleCommand& command) { return m_keeper.RunRuleCommand(command); }
    std::vector<std::wstring> RuleLines() const { return m_keeper.RuleLines(); }
    bool RulesPaused() const { return m_keeper.RulesPaused(); }
    bool SetRulesPaused(bool paused) { return m_keeper.SetRulesPaused(paused); }

    const std::wstring& IconTip() const { return m_tray.Tip(); }

    // With no view (a Quellan started for a /run, in the background): the
    // user asked for the dialog (a click on the icon, the own key, a second
    // start) or to end; the programs watched and the /run taken so far.
    bool ViewAsked() const { return m_viewAsked; }
    bool ExitAsked() const { return m_exitAsked; }
    bool WatchingPrograms() const { return m_keeper.WatchingPrograms(); }
    int ProgramsTaken() const { return m_keeper.ProgramsTaken(); }

    // Seams for tests and benchmarks: the catalogue driven directly, the rules
    // swapped, the help viewer, the message filter, the sender's facts.
    CWindowCatalogue& CatalogueToDrive() { return m_keeper.CatalogueToDrive(); }
    void SwapRules(CHideRules& rules) { m_keeper.SwapRules(rules); }
    CHelpViewer& Help() { return m_help; }
    CRightClickMinimize& RightClicks() { return m_rightClick; }
    void UseMessageFilter(std::unique_ptr<CWindowMessageFilter> filter) { m_messageFilter = std::move(filter); }
    void UseCommandSender(std::unique_ptr<CCommandSender> sender) { m_channel.UseSender(std::move(sender)); }

protected:
    // Takes the taskbar's registered message, which no map entry can name.
    BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    bool CreateOwnWindow();
    void AllowFromLowerProcesses();

    // What the keeper reports, handed on to the view and the icon.
    bool ListsAway() const override { return !m_view || m_view->ListsAway(); }
    void ShowLists(const CWindowCatalogue& catalogue) override;
    void HiddenCountChanged() override;
    void Tell(const CString& text) override;

    // The window's messages.
    void OnTimer(UINT_PTR id) { m_keeper.OnTimer(id); }
    void OnTrayIcon() { m_tray.Start(m_hWnd); }
    void OnHotKey(int id, UINT modifiers, UINT virtualKey);
    LRESULT OnWindowAppeared(WPARAM, LPARAM window);
    LRESULT OnTrayNotify(WPARAM anchor, LPARAM event);
    void OnTrayTip();
    LRESULT OnShowRequest(WPARAM, LPARAM);
    LRESULT OnCopyData(WPARAM sender, LPARAM data);
    LRESULT OnRightPress(WPARAM click, LPARAM point);

    void ShowView();
    HWND MenuOwner() const;
    void OpenTrayMenu(POINT at);
    void OpenHiddenMenu();
    void OpenMoreKeys();
    void RevealLast();
    // A later start's command: the keeper's, and what it asks of the hook
    // and the view.
    CommandAnswer RunCommand(const WindowCommand& command);

    CWindowKeeper m_keeper;
    CResidentHotKeys m_hotKeys;
    CResidentTray m_tray{m_keeper, m_rightClick};
    CCommandChannel m_channel;
    CPellix m_hook;
    CRightClickMinimize m_rightClick{m_keeper, m_hook};
    CHelpViewer m_help;
    // Lets a second start from a normal prompt reach a run with
    // administrator rights: its show request and its command line only.
    std::unique_ptr<CWindowMessageFilter> m_messageFilter = std::make_unique<CWindowMessageFilter>();
    CResidentView* m_view = nullptr;
    // What could not be told yet: no view was up.
    CString m_untold;
    bool m_started = false;
    bool m_trayTipPosted = false;
    bool m_viewAsked = false;
    bool m_exitAsked = false;
};
