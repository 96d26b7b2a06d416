// The notification-area icon of the background object: its start, its tip,
// and its menu, whose window and rule items act on the window keeper.
#pragma once
#include "framework/String.h"
#include "resident/RightClickMinimize.h"
#include "resident/WindowKeeper.h"
#include "tray/TrayIcon.h"

#include <string>
#include <vector>

class CResidentTray {
public:
    // The icon's clicks and keys.
    static constexpr UINT kTrayMessage = WM_APP + 8;

    CResidentTray(CWindowKeeper& keeper, CRightClickMinimize& rightClick) : m_keeper(keeper), m_rightClick(rightClick) {}

    void Start(HWND window);
    void Remove() { m_icon.Remove(); }
    void UpdateTip();
    const std::wstring& Tip() const { return m_icon.Tip(); }
    // Takes a new taskbar's word; false for any other message.
    bool TakeTaskbarCreated(UINT message);
    UINT TaskbarCreatedMessage() const { return m_icon.TaskbarCreatedMessage(); }

    // The menu at `at` (screen pixels) for `owner`, carried out as far as
    // the keeper goes; answers the command chosen (kTrayNone for none), for
    // the holder to carry out the rest, and `tip` what must be told.
    UINT RunMenu(HWND owner, POINT at, CString& tip);
    // The hidden windows and "Reveal all" alone at `at`, carried out.
    void RunHiddenMenu(HWND owner, POINT at);

private:
    // What each window item stands for, as the menu is built.
    std::vector<HWND> Listed() const;
    // A window item or "Reveal all"; false for any other command.
    bool Reveal(UINT command, const std::vector<HWND>& listed);

    CWindowKeeper& m_keeper;
    CRightClickMinimize& m_rightClick;
    CTrayIcon m_icon;
};
