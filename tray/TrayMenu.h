// The icon's menu: what it lists, the command each item stands for, and its
// run as a Windows menu (it closes on a click elsewhere and follows the
// keyboard).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Commands of the menu; a hidden window's item is kFirstHiddenWindow plus
// its place in TrayMenuContent::hiddenWindows.
enum TrayCommand : UINT {
    kTrayNone = 0,
    kTrayRevealAll = 1,
    kTrayShowDialog,
    kTrayStartWithWindows,
    kTrayHelp,
    kTrayExit,
    kTrayHideByRules,
    kTrayRightClickMinimize,
    kTrayMoreKeys,
    kFirstHiddenWindow = 0x100,
};

struct TrayMenuContent {
    std::vector<std::wstring> hiddenWindows;  // item texts, as MenuItemNames makes them
    bool startWithWindows = false;
    bool rightClickMinimize = false;  // "Right-click on minimize hides" checked
    // The rules, one plain line each; no rule shows no rules section.
    struct Rules {
        std::vector<std::wstring> lines;
        bool active = true;  // "Hide by rules" checked
    } rules;
};

// A menu handle that is destroyed with the object.
class CPopupMenu {
public:
    explicit CPopupMenu(HMENU menu) : m_menu(menu) {}
    ~CPopupMenu() { if (m_menu) ::DestroyMenu(m_menu); }
    CPopupMenu(CPopupMenu&& other) noexcept : m_menu(other.m_menu) { other.m_menu = nullptr; }
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;

    HMENU Handle() const { return m_menu; }

private:
    HMENU m_menu;
};

CPopupMenu BuildTrayMenu(const TrayMenuContent& content);
// The hidden windows and "Reveal all" alone, as the icon's menu lists them.
CPopupMenu BuildHiddenMenu(const std::vector<std::wstring>& hiddenWindows);

// Runs the menu at `at` (screen pixels) for `owner` and returns the command
// chosen, kTrayNone when it was closed without one.
UINT TrackTrayMenu(const CPopupMenu& menu, HWND owner, POINT at);
