// The program's one icon in the notification area, there while the object
// lives: added by Add, deleted by the destructor. Clicks on it reach the
// owner window as the callback message, in the form of
// NOTIFYICON_VERSION_4: lParam's low word the event (WM_CONTEXTMENU,
// NIN_SELECT, NIN_KEYSELECT, mouse messages), wParam the anchor point.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

class CTrayIcon {
public:
    static constexpr UINT kIconId = 1;

    CTrayIcon() = default;
    ~CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // The program's icon, resource `iconId` of this module, with the tip.
    // False when the shell refused it (no taskbar yet): the icon comes with
    // the taskbar's TaskbarCreated message.
    bool Add(HWND owner, UINT callbackMessage, UINT iconId, const std::wstring& tip);
    // Takes the icon away now (the destructor would).
    void Remove();
    // Changes the tip only when its text changed.
    void SetTip(const std::wstring& tip);
    const std::wstring& Tip() const { return m_tip; }
    bool Shown() const { return m_shown; }

    // The message a new taskbar broadcasts (Explorer restarted).
    UINT TaskbarCreatedMessage() const { return m_taskbarCreated; }
    bool IsTaskbarCreated(UINT message) const { return message == m_taskbarCreated && message != 0; }
    // The taskbar was created anew and knows no icon: add ours again, once;
    // one still there from before is replaced, never doubled.
    void OnTaskbarCreated();

private:
    NOTIFYICONDATAW Data(UINT flags) const;
    bool AddToShell();

    const UINT m_taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    HWND m_owner = nullptr;
    UINT m_callbackMessage = 0;
    HICON m_icon = nullptr;  // owned
    std::wstring m_tip;
    bool m_shown = false;
};
