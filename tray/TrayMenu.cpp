#include "tray/TrayMenu.h"

namespace {

constexpr wchar_t kNoHiddenWindows[] = L"No hidden windows";

void Append(HMENU menu, UINT flags, UINT id, const std::wstring& text)
{
    ::AppendMenuW(menu, MF_STRING | flags, id, text.c_str());
}

void Separator(HMENU menu)
{
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void AddHiddenWindows(HMENU menu, const std::vector<std::wstring>& names)
{
    if (names.empty()) Append(menu, MF_GRAYED, kTrayNone, kNoHiddenWindows);
    for (UINT i = 0; i < names.size(); ++i) Append(menu, 0, kFirstHiddenWindow + i, names[i]);
    Append(menu, names.empty() ? MF_GRAYED : 0, kTrayRevealAll, L"&Reveal all");
}

UINT Check(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

// The rules as plain lines that choose nothing, and the switch that pauses
// them all.
void AddRules(HMENU menu, const TrayMenuContent::Rules& rules)
{
    if (rules.lines.empty()) return;
    Separator(menu);
    for (const std::wstring& line : rules.lines) Append(menu, MF_DISABLED, kTrayNone, line);
    Append(menu, Check(rules.active), kTrayHideByRules, L"Hide by r&ules");
}

void AddProgramItems(HMENU menu, const TrayMenuContent& content)
{
    Separator(menu);
    Append(menu, 0, kTrayShowDialog, L"&Show Quellan");
    Append(menu, Check(content.startWithWindows), kTrayStartWithWindows, L"Start with &Windows");
    Append(menu, Check(content.rightClickMinimize), kTrayRightClickMinimize, L"Right-click on &minimize hides");
    Append(menu, 0, kTrayMoreKeys, L"More &keys\u2026");
    Append(menu, 0, kTrayHelp, L"&Help");
    Separator(menu);
    Append(menu, 0, kTrayExit, L"E&xit");
}

// The menu opens away from the screen's edge where the icon sits: upward
// from a taskbar at the bottom, downward from an icon near the top.
UINT Alignment(POINT at)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
    const bool upperHalf = at.y < (monitor.rcWork.top + monitor.rcWork.bottom) / 2;
    const bool rightToLeft = ::GetSystemMetrics(SM_MENUDROPALIGNMENT) != 0;
    return (upperHalf ? TPM_TOPALIGN : TPM_BOTTOMALIGN) | (rightToLeft ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
}

}  // namespace

CPopupMenu BuildHiddenMenu(const std::vector<std::wstring>& hiddenWindows)
{
    CPopupMenu popup(::CreatePopupMenu());
    if (popup.Handle()) AddHiddenWindows(popup.Handle(), hiddenWindows);
    return popup;
}

CPopupMenu BuildTrayMenu(const TrayMenuContent& content)
{
    CPopupMenu popup(::CreatePopupMenu());
    const HMENU menu = popup.Handle();
    if (!menu) return popup;
    AddHiddenWindows(menu, content.hiddenWindows);
    AddRules(menu, content.rules);
    AddProgramItems(menu, content);
    ::SetMenuDefaultItem(menu, kTrayShowDialog, FALSE);
    return popup;
}

// Without the owner in front the menu would not close on a click elsewhere;
// the posted message lets the next click on the icon open it again at once.
UINT TrackTrayMenu(const CPopupMenu& menu, HWND owner, POINT at)
{
    if (!menu.Handle()) return kTrayNone;
    ::SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenuEx(
        menu.Handle(), Alignment(at) | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, owner, nullptr));
    ::PostMessageW(owner, WM_NULL, 0, 0);
    return chosen;
}
