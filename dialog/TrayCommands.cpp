// The notification-area icon: its start, its tip, what a click or key on it
// does and the commands of its menu.
#include "dialog/QuellanDlg.h"

#include "dialog/Tips.h"
#include "framework/WinApp.h"
#include "tray/RunEntry.h"
#include "tray/TrayMenu.h"
#include "tray/TrayText.h"
#include "tray/WindowLabels.h"

#include <shellapi.h>

#include <numeric>
#include <vector>

namespace {

constexpr wchar_t kTipRunEntryRefused[] = L"Windows refused to change the list of programs that start with it.";

CRunEntry OwnRunEntry()
{
    return CRunEntry(CRunEntry::OwnExePath());
}

// Where the window stands in the hidden array now: the menu ran a message
// loop, and a command of a second start may have changed the array.
int HiddenIndexNow(const CHandleArray& hidden, int listedIndex, HWND listed)
{
    if (listedIndex < hidden.GetSize() && hidden[listedIndex] == listed) return listedIndex;
    for (int i = 0; i < hidden.GetSize(); ++i)
        if (hidden[i] == listed) return i;
    return -1;
}

void RevealListed(CWindowCatalogue& catalogue, const std::vector<HWND>& listed, std::size_t item)
{
    const int index = HiddenIndexNow(catalogue.HiddenWindows(), static_cast<int>(item), listed[item]);
    if (index >= 0) catalogue.RevealHiddenWindow(index);
}

void RevealAll(CWindowCatalogue& catalogue)
{
    std::vector<int> all(catalogue.HiddenWindows().GetSize());
    std::iota(all.begin(), all.end(), 0);
    catalogue.RevealHiddenWindows(all);
}

}  // namespace

void CQuellanDlg::StartTrayIcon()
{
    // A new taskbar's message and the icon's own reach a dialog run with
    // administrator rights too.
    for (UINT message : {m_tray.TaskbarCreatedMessage(), kTrayMessage}) m_messageFilter->Allow(m_hWnd, message);
    m_tray.Add(m_hWnd, kTrayMessage, IDR_MAINFRAME, TrayTip(m_catalogue.HiddenWindows().GetSize()));
}

// The shell takes a new tip by a message to another process that waits for
// its answer (under Wine, as long as a whole refresh of the lists at 1000
// windows): the tip follows once the command's lists are drawn, one update
// for any number of changes meanwhile.
void CQuellanDlg::UpdateTrayTip()
{
    if (m_trayTipPosted) return;
    m_trayTipPosted = PostMessage(kTrayTipMessage) != FALSE;
    if (!m_trayTipPosted) OnTrayTip();
}

void CQuellanDlg::OnTrayTip()
{
    m_trayTipPosted = false;
    m_tray.SetTip(TrayTip(m_catalogue.HiddenWindows().GetSize()));
}

BOOL CQuellanDlg::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (!m_tray.IsTaskbarCreated(message)) return CDialog::OnWndMsg(message, wp, lp, result);
    m_tray.OnTaskbarCreated();
    *result = 0;
    return TRUE;
}

// A click or Enter on the icon shows the dialog, also when its own hot key
// toggled it away; a right click or the menu key opens the menu where the
// shell says.
LRESULT CQuellanDlg::OnTrayNotify(WPARAM anchor, LPARAM event)
{
    switch (LOWORD(event)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
        OnShowRequest(0, 0);
        break;
    case WM_CONTEXTMENU:
        OpenTrayMenu({static_cast<short>(LOWORD(anchor)), static_cast<short>(HIWORD(anchor))});
        break;
    }
    return 0;
}

void CQuellanDlg::OpenTrayMenu(POINT at)
{
    // What each window item stands for, as the menu was built.
    std::vector<HWND> listed;
    const CHandleArray& hidden = m_catalogue.HiddenWindows();
    for (int i = 0; i < hidden.GetSize(); ++i) listed.push_back(hidden[i]);
    const CRunEntry runEntry = OwnRunEntry();

    TrayMenuContent content;
    content.hiddenWindows = MenuItemNames(WindowLabelsOf(hidden));
    content.startWithWindows = runEntry.IsSet();
    for (const std::wstring& line : RuleLines()) content.rules.lines.push_back(RuleMenuText(line));
    content.rules.active = !RulesPaused();
    const UINT command = TrackTrayMenu(BuildTrayMenu(content), m_hWnd, at);

    if (command >= kFirstHiddenWindow && command - kFirstHiddenWindow < listed.size()) {
        RevealListed(m_catalogue, listed, command - kFirstHiddenWindow);
        OnUpdateLists();
        return;
    }
    switch (command) {
    case kTrayRevealAll:
        RevealAll(m_catalogue);
        OnUpdateLists();
        break;
    case kTrayShowDialog:
        OnShowRequest(0, 0);
        break;
    case kTrayStartWithWindows:
        if (!runEntry.Set(!runEntry.IsSet())) MessageBox(kTipRunEntryRefused, kTipCaption, MB_OK | MB_ICONINFORMATION);
        break;
    case kTrayHelp:
        if (CWinApp* app = AfxGetApp()) m_help.Show(nullptr, app->m_strHelpPath, kHelpContextCommand, IDH_TRAY_TOPIC);
        break;
    case kTrayHideByRules:
        if (!SetRulesPaused(content.rules.active)) TellNotRecorded();
        break;
    case kTrayExit:
        OnCancel();
        break;
    }
}
