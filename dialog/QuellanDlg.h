// The program's one window, "Shortcut Key Setting": both window lists, the two
// hot keys' fields, the mouse-chord switches and the skinned frame. What its
// controls ask is done by the background object; the dialog shows what that
// object reports.
#pragma once
#include "controls/SkinButton.h"
#include "dialog/MoreKeysDlg.h"
#include "dialog/SkinFrame.h"
#include "dialog/WindowListView.h"
#include "framework/AccessibleFace.h"
#include "framework/ComApartment.h"
#include "framework/Dialog.h"
#include "framework/HotKeyCtrl.h"
#include "listview/SkinListCtrl.h"
#include "res/resource.h"
#include "resident/HelpViewer.h"
#include "resident/QuellanResident.h"
#include "resident/ResidentView.h"

#include <deque>
#include <vector>

inline constexpr wchar_t kMainDialogTitle[] = L"Shortcut Key Setting";

class CQuellanDlg : public CDialog, private CResidentView {
public:
    // Posted at start when a stored hot key could not be registered: the
    // "Tip" shows over the dialog, once the dialog is up.
    static constexpr UINT kTellStartHotKeysMessage = WM_APP + 2;

    explicit CQuellanDlg(CQuellanResident& resident, CWnd* parent = nullptr);
    ~CQuellanDlg() override;

    // What tests and benchmarks look at and drive.
    CQuellanResident& Resident() const { return m_resident; }
    CSkinListCtrl& VisibleList() { return m_listVisible; }
    const CSkinListCtrl& VisibleList() const { return m_listVisible; }
    CSkinListCtrl& HiddenList() { return m_listHidden; }
    const CSkinListCtrl& HiddenList() const { return m_listHidden; }
    CHotKeyCtrl& OwnWindowKeyField() { return m_hotKeyWindow; }
    CHotKeyCtrl& GroupKeyField() { return m_hotKeyGroup; }
    CHelpViewer& Help() { return m_help; }
    bool Shown() const { return m_bShown != FALSE; }
    UINT Dpi() const { return m_frame.Dpi(); }
    // How many frame pieces the dialog has loaded since it was made.
    int FrameBitmapLoads() const { return m_frame.BitmapLoads(); }

    // The program's own hot key: shown or away by turns.
    void ToggleShown() override;

    BOOL OnCommand(WPARAM wp, LPARAM lp) override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Enter on a push button presses it; in a list it is the list's own
    // command; it never ends the dialog.
    void OnOK() override;
    void OnCancel() override;

    void OnDestroy();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnPaint();
    void OnButtonClose();
    void OnCheckHideDesktop();
    void OnCheckHideTask();
    void OnCheckCloseWindows();
    void OnButtonHelp();
    void OnTellStartHotKeys();
    LRESULT OnShowWindowMessage(WPARAM shown, LPARAM);
    LRESULT OnDpiChanged(WPARAM dpis, LPARAM suggested);
    DECLARE_MESSAGE_MAP()

private:
    // What the background object asks of its view.
    bool ListsAway() const override;
    void ShowLists(const CWindowCatalogue& catalogue) override;
    void Tell(const CString& text) override;
    void ShowInFront() override;
    HWND MenuOwner() const override { return m_hWnd; }
    void EndProgram() override;
    void OpenMoreKeys() override;

    // The lists and their commands (ListCommands.cpp).
    void SetUpWindowLists();
    void OnUpdateLists();
    void OnHideWindow();
    void OnRevealWindow();
    void OnVisibleListKeyDown(NMHDR* header, LRESULT* result);
    // The push buttons Enter presses when they have the focus.
    bool EnterPresses(HWND focus) const;

    // The hot keys' fields (HotKeyCommands.cpp).
    void LoadHotKeys();
    void OnSaveHotKey();
    void OnSaveGroupHotKey();
    // False when the key takes typing away: refused with a "Tip", nothing done.
    bool AcceptKey(StoredHotKey key);

    // Skin and display scale (DialogSkin.cpp).
    void SetButtonFaces();
    void ApplyDpi();

    // Keyboard and screen readers (KeyboardAccess.cpp): Tab as a reader sees
    // the dialog, a name and role for every control.
    void ArrangeTabOrder();
    void DescribeControls();
    void Describe(HWND window, AccessibleFacts facts);

    CQuellanResident& m_resident;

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

    // What each list's rows stand for.
    CWindowListView m_visibleView{m_listVisible, CWindowListView::Source::Enumerated};
    CWindowListView m_hiddenView{m_listHidden, CWindowListView::Source::Kept};
    // What the Help button opens; its viewers close with the dialog.
    CHelpViewer m_help;

    // The skin's frame and the controls' places at the display's scale.
    CSkinFrame m_frame;

    // What the start-up's "Tip" will say; empty when every stored key works.
    CString m_startHotKeysTip;
    // "More keys" while it is open.
    CMoreKeysDlg* m_moreKeys = nullptr;
    // The controls' descriptions reach screen readers through COM.
    CComApartment m_com;
    // Each control's description for screen readers, while the control lives.
    std::deque<CAccessibleFace> m_accessibleFaces;
};
