// The program's one window, "Shortcut Key Setting": both window lists, the two
// hot keys, the mouse-chord switches and the skinned frame.
#pragma once
#include "catalogue/HideRules.h"
#include "catalogue/HotKeyRules.h"
#include "catalogue/WindowAppearEvents.h"
#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommandRun.h"
#include "controls/SkinButton.h"
#include "controls/SkinPainterBitmaps.h"
#include "dialog/DialogSkin.h"
#include "dialog/HelpViewer.h"
#include "dialog/WindowListView.h"
#include "dialog/CommandSender.h"
#include "dialog/WindowMessageFilter.h"
#include "framework/AccessibleFace.h"
#include "framework/ComApartment.h"
#include "framework/Dialog.h"
#include "framework/HotKeyCtrl.h"
#include "listview/SkinListCtrl.h"
#include "pellix/Pellix.h"
#include "res/resource.h"
#include "tray/TrayIcon.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

inline constexpr wchar_t kMainDialogTitle[] = L"Shortcut Key Setting";
// Posted by a second start of the program: show the dialog, in front.
inline constexpr UINT WM_QUELLAN_SHOW = WM_APP + 1;

class CQuellanDlg : public CDialog {
public:
    // The dialog's one window timer: the lists refresh every ten seconds.
    static constexpr UINT_PTR kRefreshTimerId = 1;
    static constexpr UINT kRefreshIntervalMs = 10000;
    // Posted at start when a stored hot key could not be registered: the
    // "Tip" shows over the dialog, once the dialog is up.
    static constexpr UINT kTellStartHotKeysMessage = WM_APP + 2;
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
    explicit CQuellanDlg(CWnd* parent = nullptr, WindowAsking asking = WindowAsking::System());
    ~CQuellanDlg() override;

    CSkinButton m_btnHelp;
    CSkinListCtrl m_listHidden;
    CSkinButton m_btnSaveGroup;
    CHotKeyCtrl m_hotKeyGroup;
    CSkinButton m_btnUpdate;
    CSkinButton m_btnReveal;
    CSkinButton m_btnHide;
    CSkinListCtrl m_listVisible;
    CSkinButton m_btnCancel;
    CSkinButton m_btnSave;
    CSkinButton m_btnClose;
    CHotKeyCtrl m_hotKeyWindow;
    BOOL m_bHideDesktop = FALSE;
    BOOL m_bHideTask = FALSE;
    BOOL m_bCloseWindows = FALSE;
    BOOL m_bShown = TRUE;

    // The windows listed and hidden, the journal and the hot key's group.
    CWindowCatalogue m_catalogue;
    // What each list's rows stand for.
    CWindowListView m_visibleView{m_listVisible, CWindowListView::Source::Enumerated};
    CWindowListView m_hiddenView{m_listHidden, CWindowListView::Source::Kept};

    CPellix m_hook;
    // What the Help button opens; its viewers close with the dialog.
    CHelpViewer m_help;
    // Lets a second start from a normal prompt reach a dialog run with
    // administrator rights: its show request and its command line only.
    std::unique_ptr<CWindowMessageFilter> m_messageFilter = std::make_unique<CWindowMessageFilter>();
    // Who sent a command, asked before it acts.
    std::unique_ptr<CCommandSender> m_commandSender = std::make_unique<CCommandSender>();
    // The icon in the notification area, there while the dialog is.
    CTrayIcon m_tray;
    bool m_trayTipPosted = false;
    // The rules that hide windows as they appear, and the system's word of
    // new windows while some apply.
    CHideRules m_rules;
    CWindowAppearEvents m_appearEvents;
    // A refresh while the dialog was away left the lists as they were.
    bool m_listsBehind = false;
    bool m_refreshTimerOn = false;

    // Catalogue commands.
    void StartWindowLists();
    void SetUpWindowLists();
    void OnUpdateLists();
    void OnHideWindow();
    void OnRevealWindow();
    // Enter acts on the list that has the focus and never ends the dialog.
    void OnOK() override;
    void OnVisibleListKeyDown(NMHDR* header, LRESULT* result);

    // Rules (RuleCommands.cpp). The notification area's menu shows the
    // lines and pauses or resumes them all; resuming applies them at once.
    void StartRules();
    CommandAnswer RunRuleCommand(const RuleCommand& command);
    std::vector<std::wstring> RuleLines() const;
    bool RulesPaused() const;
    // False when the settings file could not keep it (it holds for this run).
    bool SetRulesPaused(bool paused);
    // Toggled away or not visible: a refresh leaves the lists alone.
    bool ListsAway() const;

    // Hot keys and window group.
    void LoadHotKeys();
    // Registers the keys the fields hold and takes back the kept group.
    void StartHotKeys();
    void OnSaveHotKey();
    void OnSaveGroupHotKey();
    void OnHotKey(int id, UINT modifiers, UINT virtualKey);
    void ToggleDialogShown();
    void ToggleWindowGroup();

    // Skin.
    void LayoutCaptionButtons();
    // Skin, fonts and caption buttons at the sizes of `dpi`.
    void ApplyDpi(UINT dpi);
    LRESULT OnDpiChanged(WPARAM dpis, LPARAM suggested);
    UINT m_dpi = kBaseDpi;
    // How many frame pieces the dialog has loaded since it was made.
    int FrameBitmapLoads() const { return m_frameBitmaps.Loads(); }

    // Keyboard and screen readers: Tab as a reader sees the dialog, a name
    // and role for every control.
    void ArrangeTabOrder();
    void DescribeControls();

    // The notification-area icon and its menu (TrayCommands.cpp).
    void StartTrayIcon();
    void UpdateTrayTip();
    void OpenTrayMenu(POINT at);

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void OnButtonClose();
    void OnCheckHideDesktop();
    void OnCheckHideTask();
    void OnCheckCloseWindows();
    void OnTimer(UINT_PTR id);
    void OnButtonHelp();
    LRESULT OnShowRequest(WPARAM, LPARAM);
    // A command line given to a second start of the program.
    LRESULT OnCopyData(WPARAM sender, LPARAM data);
    void OnTellStartHotKeys();
    LRESULT OnTrayNotify(WPARAM anchor, LPARAM event);
    void OnTrayTip();
    // Takes the taskbar's registered message, which no map entry can name.
    BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) override;
    LRESULT OnWindowAppeared(WPARAM, LPARAM window);
    void OnAppearedTimer();
    LRESULT OnShowWindowMessage(WPARAM shown, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void SetButtonFaces();
    void FitLayoutToDpi(UINT dpi);
    void ScaleChildren(UINT dpi);
    void SetControlsFont(UINT dpi);
    // The controls' font after a change of DPI (the first is the dialog's own).
    CFont m_dpiFont;
    CreatedLayout m_created;
    // The frame's pieces, each scale's loaded once.
    CSkinBitmaps m_frameBitmaps;
    // The refresh; `away`, the lists are left alone.
    void UpdateLists(bool away);
    // The refresh timer runs while a refresh has work: the dialog shown, or
    // rules to apply.
    void KeepRefreshTimer(bool away);
    // The system's word of new windows only while rules apply.
    void WatchForRules();
    // The "Tip" for a window that was not hidden because it could not be recorded.
    void TellNotRecorded();
    // False when the key takes typing away: refused with a "Tip", nothing done.
    bool AcceptKey(StoredHotKey key);
    void SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId, bool alsoStored = true);

    void Describe(HWND window, AccessibleFacts facts);

    // What the start-up's "Tip" will say; empty when every stored key works.
    CString m_startHotKeysTip;
    // The controls' descriptions reach screen readers through COM.
    CComApartment m_com;
    // Each control's description for screen readers, while the control lives.
    std::deque<CAccessibleFace> m_accessibleFaces;
};
