// Quellan in the background, for the whole run: the catalogue of windows and
// its journal, the rules and the system's word of new windows, the refresh's
// pacing, the mouse hook, the hot keys and the group, the notification-area
// icon and its menu, and the command lines of later starts. It owns a hidden
// window of its own, so that hot keys, the icon's clicks, a new taskbar's
// word and the commands reach it whether or not a dialog is up, and a test
// drives it with no dialog at all. What the user sees goes through the view.
#pragma once
#include "catalogue/HideRules.h"
#include "catalogue/HotKeyRules.h"
#include "catalogue/WindowAppearEvents.h"
#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommandRun.h"
#include "framework/Wnd.h"
#include "pellix/Pellix.h"
#include "resident/CommandSender.h"
#include "resident/HelpViewer.h"
#include "resident/ResidentView.h"
#include "resident/WindowMessageFilter.h"
#include "tray/TrayIcon.h"

#include <memory>
#include <string>
#include <vector>

// Posted by a second start of the program: show the dialog, in front.
inline constexpr UINT WM_QUELLAN_SHOW = WM_APP + 1;
// The background window's class and title, by which a later start finds the
// running program (the title is given last, once the start-up is done).
inline constexpr wchar_t kResidentWindowClass[] = L"Quellan.Background";
inline constexpr wchar_t kResidentWindowTitle[] = L"Quellan";

class CQuellanResident : public CWnd {
public:
    // The lists refresh every ten seconds, while there is work for a refresh.
    static constexpr UINT_PTR kRefreshTimerId = 1;
    static constexpr UINT kRefreshIntervalMs = 10000;
    // The notification-area icon's clicks and keys.
    static constexpr UINT kTrayMessage = WM_APP + 8;
    // Posted to bring the icon's tip up to date once the lists are drawn.
    static constexpr UINT kTrayTipMessage = WM_APP + 9;
    // The system's word of another program's new window, while rules apply,
    // and the timer that looks at such windows until they show.
    static constexpr UINT kWindowAppearedMessage = WM_APP + 20;
    static constexpr UINT_PTR kAppearedTimerId = 2;
    static constexpr UINT kAppearedLookMs = 100;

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

    const CWindowCatalogue& Catalogue() const { return m_catalogue; }
    // "Update" and the timer; away, only the rules' part.
    void Refresh();
    // The view was shown or put away: lists left behind catch up.
    void ViewShown(bool shown);
    // The rows' places in the catalogue's arrays, in one command each; what
    // could not be done is told through the view.
    void HideVisible(const std::vector<int>& visibleIndices);
    void RevealHidden(const std::vector<int>& hiddenIndices);

    // The two keys: stored and made the one key of their kind. A Save that
    // did not fully succeed is told.
    void SaveOwnWindowKey(StoredHotKey key);
    void SaveGroupKey(StoredHotKey key, const std::vector<int>& visibleIndices);
    // The group key's press: hides the group unless its last press hid it.
    void ToggleWindowGroup();

    // The mouse-chord library's three switches (1 to 3).
    void SetChordSwitch(int which, bool on);
    // Before the program ends: the chord's hidden windows come back.
    void ReadyForExit();

    // Rules: changed by the command line and the icon's menu.
    CommandAnswer RunRuleCommand(const RuleCommand& command);
    std::vector<std::wstring> RuleLines() const { return m_rules.Lines(); }
    bool RulesPaused() const { return m_rules.Book().paused; }
    // False when the settings file could not keep it (it holds for this run).
    bool SetRulesPaused(bool paused);

    // The icon's menu at `at` (screen pixels), carried out.
    void OpenTrayMenu(POINT at);
    const std::wstring& IconTip() const { return m_tray.Tip(); }

    // Seams for tests and benchmarks: the catalogue driven directly, the rules
    // swapped, the help viewer, the message filter, the sender's facts.
    CWindowCatalogue& CatalogueToDrive() { return m_catalogue; }
    void SwapRules(CHideRules& rules) { std::swap(m_rules, rules); }
    CHelpViewer& Help() { return m_help; }
    void UseMessageFilter(std::unique_ptr<CWindowMessageFilter> filter) { m_messageFilter = std::move(filter); }
    void UseCommandSender(std::unique_ptr<CCommandSender> sender) { m_commandSender = std::move(sender); }

protected:
    // Takes the taskbar's registered message, which no map entry can name.
    BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
    DECLARE_MESSAGE_MAP()

private:
    bool CreateOwnWindow();
    bool ListsAway() const { return !m_view || m_view->ListsAway(); }
    void Tell(const CString& text);
    // The settings files a change tried, for a "Tip" or a command's answer.
    static std::wstring TriedFiles();
    void TellNotRecorded();
    void TellRefused(bool hiding);
    void ShowView();

    // Lists and their pacing (ResidentLists.cpp).
    void UpdateLists(bool away);
    void KeepRefreshTimer(bool away);
    void OnTimer(UINT_PTR id);

    // Rules (ResidentRules.cpp).
    void StartRules();
    void WatchForRules();
    LRESULT OnWindowAppeared(WPARAM, LPARAM window);
    void OnAppearedTimer();

    // Hot keys (ResidentHotKeys.cpp).
    void StartHotKeys();
    void SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId, bool alsoStored);
    void OnHotKey(int id, UINT modifiers, UINT virtualKey);

    // The icon (ResidentTray.cpp).
    void StartTrayIcon();
    void UpdateTrayTip();
    void OnTrayTip();
    LRESULT OnTrayNotify(WPARAM anchor, LPARAM event);
    void RunTrayCommand(UINT command, const std::vector<HWND>& listed, bool rulesActive);

    // Later starts (ResidentCommands.cpp).
    LRESULT OnShowRequest(WPARAM, LPARAM);
    LRESULT OnCopyData(WPARAM sender, LPARAM data);
    CommandAnswer RunCommand(const WindowCommand& command);

    CWindowCatalogue m_catalogue;
    CHideRules m_rules;
    CWindowAppearEvents m_appearEvents;
    CPellix m_hook;
    CTrayIcon m_tray;
    CHelpViewer m_help;
    // Lets a second start from a normal prompt reach a run with
    // administrator rights: its show request and its command line only.
    std::unique_ptr<CWindowMessageFilter> m_messageFilter = std::make_unique<CWindowMessageFilter>();
    // Who sent a command, asked before it acts.
    std::unique_ptr<CCommandSender> m_commandSender = std::make_unique<CCommandSender>();
    CResidentView* m_view = nullptr;
    // The stored keys that could not be used at start, told once a view is up.
    CString m_startTip;
    bool m_started = false;
    bool m_trayTipPosted = false;
    // A refresh while the view was away left the lists as they were.
    bool m_listsBehind = false;
    bool m_refreshTimerOn = false;
};
