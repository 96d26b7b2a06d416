/*
 * Runs a modal dialog from a resource template and ties the new window to its CDialog object on
 * the first message it receives. DoModal leaves the object in a thread-local slot, and DialogProc
 * takes it from there and subclasses the window. After that, DialogProc returns FALSE, because
 * messages already reach the object through AfxWndProc. OnOK reads the controls back through
 * UpdateData before ending with IDOK. OnCtlColor paints dialog and static backgrounds with the
 * application's dialog brush and colors.
 */
#include "framework/Dialog.h"

#include "framework/WinApp.h"

namespace {
// The dialog whose window is being created on this thread.
thread_local CDialog* t_creating = nullptr;
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    msg::Message<WM_INITDIALOG, &CDialog::OnInitDialogMessage>(),
    msg::Command<&CDialog::OnOK>(IDOK),
    msg::Command<&CDialog::OnCancel>(IDCANCEL),
    msg::Message<WM_CTLCOLORDLG, &CDialog::OnCtlColor>(),
    msg::Message<WM_CTLCOLORSTATIC, &CDialog::OnCtlColor>(),
    msg::Message<WM_CTLCOLORMSGBOX, &CDialog::OnCtlColor>(),
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal()
{
    // Keeps the slot's earlier value so that opening this dialog during another window's creation
    // does not lose it.
    CDialog* outer = t_creating;
    t_creating = this;
    INT_PTR result = ::DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate),
                                       m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, &CDialog::DialogProc,
                                       reinterpret_cast<LPARAM>(this));
    // Puts the earlier value back only when no message has taken this dialog out of the slot.
    if (t_creating == this) t_creating = outer;
    return result;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp)
{
    // A known window is already handled through AfxWndProc, whose default is this dialog class
    // procedure. Returning FALSE here keeps each message from being handled twice.
    if (CWnd::FromHandlePermanent(hwnd)) return FALSE;  // already routed through AfxWndProc
    CDialog* dialog = t_creating;
    // A message that arrives with no pending dialog is left to the system.
    if (!dialog) return FALSE;
    // Cleared before subclassing so that exactly one window takes this object.
    t_creating = nullptr;
    // First message of the new window: from here on AfxWndProc routes every
    // message to the object, and the dialog class procedure is its default.
    dialog->SubclassWindow(hwnd);
    LRESULT result = 0;
    BOOL handled = dialog->DispatchMessageToMap(message, wp, lp, &result);
    // WM_INITDIALOG and the WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC range return their result
    // straight from the dialog procedure. Every other message must put its result in
    // DWLP_MSGRESULT and return whether it was handled.
    if (message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC))
        return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return handled;
}

LRESULT CDialog::OnInitDialogMessage(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // Fills the controls from the members before the dialog is shown. Returning TRUE lets the
    // system give the default control the focus.
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::OnCtlColor(WPARAM wp, LPARAM)
{
    CWinApp* app = AfxGetApp();
    HBRUSH brush = app ? app->GetDialogBrush() : nullptr;
    // With no application dialog brush, the message gets default processing and keeps the system
    // colors.
    if (!brush) return Default();
    auto dc = reinterpret_cast<HDC>(wp);
    ::SetBkColor(dc, app->m_crDlgBkColor);
    ::SetTextColor(dc, app->m_crDlgTextColor);
    // The system paints the control's background with the brush handle returned as the result.
    return reinterpret_cast<LRESULT>(brush);
}
