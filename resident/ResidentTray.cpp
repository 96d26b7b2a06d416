/*
 * Puts up the notification-area icon, with a tip built from the keeper's count of hidden windows,
 * and runs its two menus. Both menus copy the hidden handles before the menu is tracked, so a
 * chosen item number still leads to the window it showed. Reveal carries out window items and
 * "Reveal all"; RunMenu then toggles the start entry, the rules' pause or the right-click option,
 * and fills `tip` when one could not be set or stored.
 */
#include "resident/ResidentTray.h"

#include "res/resource.h"
#include "tray/RunEntry.h"
#include "tray/TrayMenu.h"
#include "tray/TrayText.h"
#include "tray/WindowLabels.h"

#include <vector>

namespace {

constexpr wchar_t kTipRunEntryRefused[] = L"Windows refused to change the list of programs that start with it.";

CRunEntry OwnRunEntry()
{
    return CRunEntry(CRunEntry::OwnExePath());
}

}  // namespace

void CResidentTray::Start(HWND window)
{
    m_icon.Add(window, kTrayMessage, IDR_MAINFRAME, TrayTip(m_keeper.Catalogue().HiddenWindows().GetSize()));
}

void CResidentTray::UpdateTip()
{
    m_icon.SetTip(TrayTip(m_keeper.Catalogue().HiddenWindows().GetSize()));
}

bool CResidentTray::TakeTaskbarCreated(UINT message)
{
    if (!m_icon.IsTaskbarCreated(message)) return false;
    m_icon.OnTaskbarCreated();
    return true;
}

std::vector<HWND> CResidentTray::Listed() const
{
    std::vector<HWND> listed;
    const CHandleArray& hidden = m_keeper.Catalogue().HiddenWindows();
    // Item i of the menu stands for listed[i], so the order follows the array as it stood when the
    // menu was built.
    for (int i = 0; i < hidden.GetSize(); ++i) listed.push_back(hidden[i]);
    return listed;
}

bool CResidentTray::Reveal(UINT command, const std::vector<HWND>& listed)
{
    // The first test keeps the unsigned subtraction from wrapping; for example, kFirstHiddenWindow
    // + 2 picks listed[2], and RevealListed looks the handle up again if the array moved.
    if (command >= kFirstHiddenWindow && command - kFirstHiddenWindow < listed.size()) {
        const std::size_t item = command - kFirstHiddenWindow;
        m_keeper.RevealListed(listed[item], static_cast<int>(item));
        return true;
    }
    if (command != kTrayRevealAll) return false;
    m_keeper.RevealAll();
    return true;
}

UINT CResidentTray::RunMenu(HWND owner, POINT at, CString& tip)
{
    const std::vector<HWND> listed = Listed();
    TrayMenuContent content;
    content.hiddenWindows = MenuItemNames(WindowLabelsOf(m_keeper.Catalogue().HiddenWindows()));
    content.startWithWindows = OwnRunEntry().IsSet();
    content.rightClickMinimize = m_rightClick.On();
    for (const std::wstring& line : m_keeper.RuleLines()) content.rules.lines.push_back(RuleMenuText(line));
    content.rules.active = !m_keeper.RulesPaused();
    const UINT command = TrackTrayMenu(BuildTrayMenu(content), owner, at);

    if (Reveal(command, listed)) return command;
    if (command == kTrayStartWithWindows) {
        const CRunEntry runEntry = OwnRunEntry();
        // A toggle: a set entry is cleared and a missing one set.
        if (!runEntry.Set(!runEntry.IsSet())) tip = kTipRunEntryRefused;
    } else if (command == kTrayHideByRules && !m_keeper.SetRulesPaused(content.rules.active)) {
        tip = CWindowKeeper::NotRecordedText();
    } else if (command == kTrayRightClickMinimize && !m_rightClick.Choose(!content.rightClickMinimize)) {
        tip = CWindowKeeper::NotRecordedText();
    }
    return command;
}

void CResidentTray::RunHiddenMenu(HWND owner, POINT at)
{
    const std::vector<HWND> listed = Listed();
    const CPopupMenu menu = BuildHiddenMenu(MenuItemNames(WindowLabelsOf(m_keeper.Catalogue().HiddenWindows())));
    Reveal(TrackTrayMenu(menu, owner, at), listed);
}
