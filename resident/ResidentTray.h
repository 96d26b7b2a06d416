// The notification-area icon of the background object: its start, its tip,
// and its menu, whose window and rule items act on the window keeper.
#pragma once
#include "framework/String.h"
#include "resident/WindowKeeper.h"
#include "tray/TrayIcon.h"

#include <string>

class CResidentTray {
public:
    // The icon's clicks and keys.
    static constexpr UINT kTrayMessage = WM_APP + 8;

    explicit CResidentTray(CWindowKeeper& keeper) : m_keeper(keeper) {}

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

private:
    CWindowKeeper& m_keeper;
    CTrayIcon m_icon;
};
