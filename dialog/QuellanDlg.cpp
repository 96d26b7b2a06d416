// The main dialog: its controls, start-up, command routing and shut-down,
// and what it shows for the background object. The list commands live in
// ListCommands.cpp, the hot keys' fields in HotKeyCommands.cpp, the frame's
// painting in DialogSkin.cpp.
#include "dialog/QuellanDlg.h"

#include "framework/WinApp.h"
#include "resident/Tips.h"

CQuellanDlg::CQuellanDlg(CQuellanResident& resident, CWnd* parent)
    : CDialog(IDD_QUELLAN_DIALOG, parent), m_resident(resident)
{
}

CQuellanDlg::~CQuellanDlg() = default;

void CQuellanDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_HELP_BUTTON, m_btnHelp);
    DDX_Control(dx, IDC_LIST_HIDDEN, m_listHidden);
    DDX_Control(dx, IDC_SAVE_GROUP_HOTKEY, m_btnSaveGroup);
    DDX_Control(dx, IDC_HOTKEY_GROUP, m_hotKeyGroup);
    DDX_Control(dx, IDC_UPDATE, m_btnUpdate);
    DDX_Control(dx, IDC_REVEAL, m_btnReveal);
    DDX_Control(dx, IDC_HIDE, m_btnHide);
    DDX_Control(dx, IDC_LIST_VISIBLE, m_listVisible);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_SAVE_HOTKEY, m_btnSave);
    DDX_Control(dx, IDC_CLOSE, m_btnClose);
    DDX_Control(dx, IDC_HOTKEY_WINDOW, m_hotKeyWindow);
    DDX_Check(dx, IDC_HIDE_DESKTOP, m_bHideDesktop);
    DDX_Check(dx, IDC_HIDE_TASK, m_bHideTask);
    DDX_Check(dx, IDC_CLOSE_WINDOWS, m_bCloseWindows);
}

BEGIN_MESSAGE_MAP(CQuellanDlg, CDialog)
    msg::Command<&CQuellanDlg::OnSaveHotKey>(IDC_SAVE_HOTKEY),
    msg::Destroy<&CQuellanDlg::OnDestroy>(),
    msg::LButtonDown<&CQuellanDlg::OnLButtonDown>(),
    msg::Paint<&CQuellanDlg::OnPaint>(),
    msg::Command<&CQuellanDlg::OnButtonClose>(IDC_CLOSE),
    msg::Command<&CQuellanDlg::OnCheckHideDesktop>(IDC_HIDE_DESKTOP),
    msg::Command<&CQuellanDlg::OnCheckHideTask>(IDC_HIDE_TASK),
    msg::Command<&CQuellanDlg::OnCheckCloseWindows>(IDC_CLOSE_WINDOWS),
    msg::Command<&CQuellanDlg::OnHideWindow>(IDC_HIDE),
    msg::Command<&CQuellanDlg::OnRevealWindow>(IDC_REVEAL),
    msg::Notify<&CQuellanDlg::OnVisibleListKeyDown>(IDC_LIST_VISIBLE, LVN_KEYDOWN),
    msg::Command<&CQuellanDlg::OnUpdateLists>(IDC_UPDATE),
    msg::Command<&CQuellanDlg::OnSaveGroupHotKey>(IDC_SAVE_GROUP_HOTKEY),
    msg::Command<&CQuellanDlg::OnButtonHelp>(IDC_HELP_BUTTON),
    msg::Void<CQuellanDlg::kTellStartHotKeysMessage, &CQuellanDlg::OnTellStartHotKeys>(),
    msg::Message<WM_DPICHANGED, &CQuellanDlg::OnDpiChanged>(),
    msg::Message<WM_SHOWWINDOW, &CQuellanDlg::OnShowWindowMessage>(),
END_MESSAGE_MAP()

BOOL CQuellanDlg::OnInitDialog()
{
    // The set-up below reads the settings file several times.
    const CWinApp::ProfilePathHold hold(AfxGetApp());
    CDialog::OnInitDialog();
    // The buttons take their faces once, in ApplyDpi, at the dialog's DPI.
    m_btnHelp.SetWindowContextHelpId(IDH_MAIN_TOPIC);
    m_frame.Fit(*this, DpiOfWindow(m_hWnd));
    ApplyDpi();
    LoadHotKeys();
    // The library learns the first switch's state now; the other two only
    // when their boxes are clicked.
    OnCheckHideDesktop();
    SetUpWindowLists();
    UpdateData(FALSE);
    m_startHotKeysTip = m_resident.Attach(*this);
    if (!m_startHotKeysTip.IsEmpty()) PostMessage(kTellStartHotKeysMessage);
    SetWindowText(kMainDialogTitle);
    ArrangeTabOrder();
    DescribeControls();
    // The focus starts where the work starts; FALSE keeps the system from
    // moving it to the first tab stop.
    m_listVisible.SetFocus();
    return FALSE;
}

// The boxes are automatic: the system has toggled the box before its command.
void CQuellanDlg::OnCheckHideDesktop()
{
    UpdateData(TRUE);
    m_resident.SetChordSwitch(1, m_bHideDesktop);
}

void CQuellanDlg::OnCheckHideTask()
{
    UpdateData(TRUE);
    m_resident.SetChordSwitch(2, m_bHideTask);
}

void CQuellanDlg::OnCheckCloseWindows()
{
    UpdateData(TRUE);
    m_resident.SetChordSwitch(3, m_bCloseWindows);
}

// A command with a WPARAM of 0 is a show-or-hide request, never a control's.
BOOL CQuellanDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (wp != 0)
        return CDialog::OnCommand(wp, lp);
    if (lp == WM_LBUTTONDOWN)
        ToggleShown();
    return TRUE;
}

void CQuellanDlg::ToggleShown()
{
    m_bShown = !m_bShown;
    ShowWindow(m_bShown ? SW_SHOWNORMAL : SW_HIDE);
}

void CQuellanDlg::ShowInFront()
{
    m_bShown = TRUE;
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
}

bool CQuellanDlg::ListsAway() const
{
    return !m_bShown || !::IsWindowVisible(m_hWnd);
}

void CQuellanDlg::Tell(const CString& text)
{
    MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

// Lists a refresh left behind while the dialog was away catch up as it shows.
LRESULT CQuellanDlg::OnShowWindowMessage(WPARAM shown, LPARAM)
{
    const LRESULT result = Default();
    m_resident.ViewShown(shown != 0);
    return result;
}

// The modal loop would show the dialog once its queue is empty; this message
// comes first, so the dialog is shown here to stand behind its "Tip".
void CQuellanDlg::OnTellStartHotKeys()
{
    if (m_startHotKeysTip.IsEmpty())
        return;
    if (m_bShown && !IsWindowVisible()) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    const CString tip = m_startHotKeysTip;
    m_startHotKeysTip = CString();
    Tell(tip);
}

void CQuellanDlg::OnButtonHelp()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString helpPath = app->m_strHelpPath;
    m_help.Show(nullptr, helpPath, kHelpContextCommand, IDH_MAIN_TOPIC);
}

void CQuellanDlg::OnButtonClose()
{
    OnCancel();
}

void CQuellanDlg::EndProgram()
{
    if (m_moreKeys) m_moreKeys->EndDialog(IDCANCEL);
    OnCancel();
}

// Over the dialog, which waits for it; asked again while it is open, it
// comes to the front.
void CQuellanDlg::OpenMoreKeys()
{
    if (m_moreKeys) {
        ::SetForegroundWindow(m_moreKeys->m_hWnd);
        return;
    }
    CMoreKeysDlg dialog(m_resident, this);
    m_moreKeys = &dialog;
    dialog.DoModal();
    m_moreKeys = nullptr;
}

void CQuellanDlg::OnCancel()
{
    m_resident.ReadyForExit();
    CDialog::OnCancel();
}

void CQuellanDlg::OnDestroy()
{
    m_resident.Detach();
    CDialog::OnDestroy();
}
