// The notification-area icon: its start, its tip, what a click or key on it
// does and the commands of its menu.
#include "resident/QuellanResident.h"

#include "framework/WinApp.h"
#include "res/resource.h"
#include "resident/Tips.h"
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

}  // namespace

void CQuellanResident::StartTrayIcon()
{
    // A new taskbar's message and the icon's own reach a run with
    // administrator rights too.
    for (UINT message : {m_tray.TaskbarCreatedMessage(), kTrayMessage}) m_messageFilter->Allow(m_hWnd, message);
    m_tray.Add(m_hWnd, kTrayMessage, IDR_MAINFRAME, TrayTip(m_catalogue.HiddenWindows().GetSize()));
}

// The shell takes a new tip by a message to another process that waits for
// its answer (under Wine, as long as a whole refresh of the lists at 1000
// windows): the tip follows once the command's lists are drawn, one update
// for any number of changes meanwhile.
void CQuellanResident::UpdateTrayTip()
{
    if (m_trayTipPosted) return;
    m_trayTipPosted = m_hWnd && PostMessage(kTrayTipMessage) != FALSE;
    if (!m_trayTipPosted) OnTrayTip();
}

void CQuellanResident::OnTrayTip()
{
    m_trayTipPosted = false;
    m_tray.SetTip(TrayTip(m_catalogue.HiddenWindows().GetSize()));
}

// A click or Enter on the icon shows the dialog, also when its own hot key
// toggled it away; a right click or the menu key opens the menu where the
// shell says.
LRESULT CQuellanResident::OnTrayNotify(WPARAM anchor, LPARAM event)
{
    switch (LOWORD(event)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
        ShowView();
        break;
    case WM_CONTEXTMENU:
        OpenTrayMenu({static_cast<short>(LOWORD(anchor)), static_cast<short>(HIWORD(anchor))});
        break;
    }
    return 0;
}

void CQuellanResident::OpenTrayMenu(POINT at)
{
    // What each window item stands for, as the menu was built.
    std::vector<HWND> listed;
    const CHandleArray& hidden = m_catalogue.HiddenWindows();
    for (int i = 0; i < hidden.GetSize(); ++i) listed.push_back(hidden[i]);

    TrayMenuContent content;
    content.hiddenWindows = MenuItemNames(WindowLabelsOf(hidden));
    content.startWithWindows = OwnRunEntry().IsSet();
    for (const std::wstring& line : RuleLines()) content.rules.lines.push_back(RuleMenuText(line));
    content.rules.active = !RulesPaused();
    const HWND owner = m_view && m_view->MenuOwner() ? m_view->MenuOwner() : m_hWnd;
    RunTrayCommand(TrackTrayMenu(BuildTrayMenu(content), owner, at), listed, content.rules.active);
}

void CQuellanResident::RunTrayCommand(UINT command, const std::vector<HWND>& listed, bool rulesActive)
{
    if (command >= kFirstHiddenWindow && command - kFirstHiddenWindow < listed.size()) {
        const std::size_t item = command - kFirstHiddenWindow;
        const int index = HiddenIndexNow(m_catalogue.HiddenWindows(), static_cast<int>(item), listed[item]);
        if (index >= 0) m_catalogue.RevealHiddenWindow(index);
        Refresh();
        return;
    }
    switch (command) {
    case kTrayRevealAll: {
        std::vector<int> all(m_catalogue.HiddenWindows().GetSize());
        std::iota(all.begin(), all.end(), 0);
        m_catalogue.RevealHiddenWindows(all);
        Refresh();
        break;
    }
    case kTrayShowDialog:
        ShowView();
        break;
    case kTrayStartWithWindows: {
        const CRunEntry runEntry = OwnRunEntry();
        if (!runEntry.Set(!runEntry.IsSet())) Tell(kTipRunEntryRefused);
        break;
    }
    case kTrayHelp:
        if (CWinApp* app = AfxGetApp()) m_help.Show(nullptr, app->m_strHelpPath, kHelpContextCommand, IDH_TRAY_TOPIC);
        break;
    case kTrayHideByRules:
        if (!SetRulesPaused(rulesActive)) TellNotRecorded();
        break;
    case kTrayExit:
        if (m_view) m_view->EndProgram();
        break;
    }
}
