#include "tray/TrayIcon.h"

#include <shellapi.h>

#include <algorithm>

CTrayIcon::~CTrayIcon()
{
    Remove();
    if (m_icon) ::DestroyIcon(m_icon);
}

bool CTrayIcon::Add(HWND owner, UINT callbackMessage, UINT iconId, const std::wstring& tip)
{
    Remove();
    m_owner = owner;
    m_callbackMessage = callbackMessage;
    m_tip = tip;
    if (!m_icon)
        m_icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                 LR_DEFAULTCOLOR));
    return AddToShell();
}

NOTIFYICONDATAW CTrayIcon::Data(UINT flags) const
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = m_owner;
    data.uID = kIconId;
    data.uFlags = flags;
    data.uCallbackMessage = m_callbackMessage;
    data.hIcon = m_icon;
    const size_t length = std::min(m_tip.size(), std::size(data.szTip) - 1);
    std::copy_n(m_tip.c_str(), length, data.szTip);
    return data;
}

// Version 4 tells a keyboard choice (NIN_KEYSELECT) from a click and the
// menu key from a right click (WM_CONTEXTMENU); its tip shows only with
// NIF_SHOWTIP.
bool CTrayIcon::AddToShell()
{
    NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP);
    m_shown = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    if (!m_shown) return false;
    data.uVersion = NOTIFYICON_VERSION_4;
    ::Shell_NotifyIconW(NIM_SETVERSION, &data);
    return true;
}

void CTrayIcon::SetTip(const std::wstring& tip)
{
    if (tip == m_tip) return;
    m_tip = tip;
    if (!m_shown) return;
    NOTIFYICONDATAW data = Data(NIF_TIP | NIF_SHOWTIP);
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

void CTrayIcon::Remove()
{
    if (!m_shown) return;
    NOTIFYICONDATAW data = Data(0);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    m_shown = false;
}

void CTrayIcon::OnTaskbarCreated()
{
    if (!m_owner) return;
    // A new taskbar knows no icon; where the old one is still there (the
    // message was sent without a restart), the delete keeps it single.
    NOTIFYICONDATAW data = Data(0);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
    AddToShell();
}
