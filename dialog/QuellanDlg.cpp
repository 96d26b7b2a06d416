// The main dialog: its controls, start-up, command routing and shut-down.
// The list commands live in ListCommands.cpp, the hot keys in
// HotKeyCommands.cpp, the frame's painting in DialogSkin.cpp.
#include "dialog/QuellanDlg.h"

#include "dialog/HelpViewer.h"
#include "framework/WinApp.h"

namespace {

// Faces in SetBitmaps' order: normal, pressed, hover.
struct Faces {
    UINT normal, pressed, hover;
};
constexpr Faces kTextButtonFaces{IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER};
constexpr Faces kCloseFaces{IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, IDB_CLOSE_HOVER};
constexpr Faces kHelpFaces{IDB_HELP_NORMAL, IDB_HELP_PRESSED, IDB_HELP_HOVER};

void SetFaces(CSkinButton& button, const Faces& faces, BOOL drawCaption, UINT dpi)
{
    button.m_bDrawCaption = drawCaption;
    button.SetBitmaps(faces.normal, faces.pressed, faces.hover, dpi);
}

}  // namespace

CQuellanDlg::CQuellanDlg(CWnd* parent, WindowAsking asking)
    : CDialog(IDD_QUELLAN_DIALOG, parent), m_catalogue(std::move(asking))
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
    msg::Timer<&CQuellanDlg::OnTimer>(),
    msg::Command<&CQuellanDlg::OnHideWindow>(IDC_HIDE),
    msg::Command<&CQuellanDlg::OnRevealWindow>(IDC_REVEAL),
    msg::Notify<&CQuellanDlg::OnVisibleListKeyDown>(IDC_LIST_VISIBLE, LVN_KEYDOWN),
    msg::Command<&CQuellanDlg::OnUpdateLists>(IDC_UPDATE),
    msg::Command<&CQuellanDlg::OnSaveGroupHotKey>(IDC_SAVE_GROUP_HOTKEY),
    msg::Command<&CQuellanDlg::OnButtonHelp>(IDC_HELP_BUTTON),
    msg::HotKey<&CQuellanDlg::OnHotKey>(),
    msg::Message<WM_QUELLAN_SHOW, &CQuellanDlg::OnShowRequest>(),
    msg::Message<WM_COPYDATA, &CQuellanDlg::OnCopyData>(),
    msg::Void<CQuellanDlg::kTellStartHotKeysMessage, &CQuellanDlg::OnTellStartHotKeys>(),
    msg::Message<CQuellanDlg::kTrayMessage, &CQuellanDlg::OnTrayNotify>(),
    msg::Void<CQuellanDlg::kTrayTipMessage, &CQuellanDlg::OnTrayTip>(),
    msg::Message<WM_DPICHANGED, &CQuellanDlg::OnDpiChanged>(),
    msg::Message<CQuellanDlg::kWindowAppearedMessage, &CQuellanDlg::OnWindowAppeared>(),
    msg::Message<WM_SHOWWINDOW, &CQuellanDlg::OnShowWindowMessage>(),
END_MESSAGE_MAP()

BOOL CQuellanDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (UINT message : {WM_QUELLAN_SHOW, static_cast<UINT>(WM_COPYDATA)}) m_messageFilter->Allow(m_hWnd, message);
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    SetButtonFaces();
    m_btnHelp.SetWindowContextHelpId(IDH_MAIN_TOPIC);
    FitLayoutToDpi(DpiOfWindow(m_hWnd));
    ApplyDpi(DpiOfWindow(m_hWnd));
    LoadHotKeys();
    StartHotKeys();
    m_hook.starthook();
    // The library learns the first switch's state now; the other two only
    // when their boxes are clicked.
    OnCheckHideDesktop();
    StartWindowLists();
    StartTrayIcon();
    UpdateData(FALSE);
    // Titled last: a later start hands its command to the window of this
    // title, and the set-up above may let sent messages in (the chord
    // library's start waits on its own thread), before the lists know what
    // an earlier run hid.
    SetWindowText(kMainDialogTitle);
    ArrangeTabOrder();
    DescribeControls();
    // The focus starts where the work starts; FALSE keeps the system from
    // moving it to the first tab stop.
    m_listVisible.SetFocus();
    return FALSE;
}

void CQuellanDlg::SetButtonFaces()
{
    for (CSkinButton* button : {&m_btnUpdate, &m_btnReveal, &m_btnHide, &m_btnSaveGroup, &m_btnSave, &m_btnCancel})
        SetFaces(*button, kTextButtonFaces, TRUE, m_dpi);
    SetFaces(m_btnClose, kCloseFaces, FALSE, m_dpi);
    SetFaces(m_btnHelp, kHelpFaces, FALSE, m_dpi);
}

// The boxes are automatic: the system has toggled the box before its command.
void CQuellanDlg::OnCheckHideDesktop()
{
    UpdateData(TRUE);
    m_hook.SetCheck1(m_bHideDesktop ? 1 : 0);
}

void CQuellanDlg::OnCheckHideTask()
{
    UpdateData(TRUE);
    m_hook.SetCheck2(m_bHideTask ? 1 : 0);
}

void CQuellanDlg::OnCheckCloseWindows()
{
    UpdateData(TRUE);
    m_hook.SetCheck3(m_bCloseWindows ? 1 : 0);
}

// A command with a WPARAM of 0 is a show-or-hide request, never a control's.
BOOL CQuellanDlg::OnCommand(WPARAM wp, LPARAM lp)
{
    if (wp != 0)
        return CDialog::OnCommand(wp, lp);
    if (lp == WM_LBUTTONDOWN)
        ToggleDialogShown();
    return TRUE;
}

void CQuellanDlg::ToggleDialogShown()
{
    m_bShown = !m_bShown;
    ShowWindow(m_bShown ? SW_SHOWNORMAL : SW_HIDE);
}

LRESULT CQuellanDlg::OnShowRequest(WPARAM, LPARAM)
{
    m_bShown = TRUE;
    ShowWindow(SW_SHOWNORMAL);
    ::SetForegroundWindow(m_hWnd);
    return 0;
}

void CQuellanDlg::OnTimer(UINT_PTR id)
{
    if (id == kRefreshTimerId)
        OnUpdateLists();
    if (id == kAppearedTimerId)
        OnAppearedTimer();
    Default();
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

void CQuellanDlg::OnCancel()
{
    m_hook.UseForExit();
    CDialog::OnCancel();
}

void CQuellanDlg::OnDestroy()
{
    m_hook.UseForExit();
    m_hook.stophook();
    m_tray.Remove();
    CDialog::OnDestroy();
}
