#include "catalogue/HotKeyRules.h"

#include "catalogue/HotKeyName.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {

constexpr wchar_t kVirtualKeyEntry[] = L"vk";
constexpr wchar_t kFlagsEntry[] = L"sk";

UINT ReadProfileInt(const wchar_t* section, const wchar_t* entry)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(section, entry, 0) : 0;
}

// Whether anyone holds the combination: the system refuses it to us then.
bool HeldByAnyone(UINT modifiers, UINT virtualKey)
{
    constexpr int kProbeId = 0xBFFF;
    if (!::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey))
        return true;
    ::UnregisterHotKey(nullptr, kProbeId);
    return false;
}

}  // namespace

StoredHotKey LoadStoredHotKey(const wchar_t* section)
{
    const UINT virtualKey = ReadProfileInt(section, kVirtualKeyEntry);
    const UINT flags = ReadProfileInt(section, kFlagsEntry);
    return {static_cast<WORD>(virtualKey & 0xFF), static_cast<WORD>(flags & 0xFF)};
}

bool StoreHotKey(const wchar_t* section, StoredHotKey key)
{
    // Both values in one write of the section: a kill between two writes
    // would leave a key of one Save with the flags of another.
    CWinApp* app = AfxGetApp();
    const std::wstring block = std::wstring(kFlagsEntry) + L"=" + std::to_wstring(key.flags) + L'\0' +
                               kVirtualKeyEntry + L"=" + std::to_wstring(key.virtualKey) + L'\0' + L'\0';
    return app && app->WriteProfileSection(section, block.c_str());
}

UINT HotKeyFlagsToModifiers(UINT flags)
{
    UINT modifiers = 0;
    if (flags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    if (flags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    return modifiers;
}

std::wstring KeyName(WORD virtualKey, WORD flags)
{
    std::wstring key = StandardKeyName(virtualKey);
    if (key.empty() && virtualKey != 0) {
        const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
        const LONG lParam = static_cast<LONG>((scanCode << 16) | ((flags & HOTKEYF_EXT) ? (1u << 24) : 0));
        wchar_t name[64] = {};
        if (scanCode != 0 && ::GetKeyNameTextW(lParam, name, 64) > 0)
            key = name;
        else
            key = L"Key " + std::to_wstring(virtualKey);
    }
    return HotKeyName(flags, key);
}

void CHotKeyRegistrar::ForgetReleased(const Registration& latest)
{
    std::erase_if(m_registrations, [&](const Registration& r) {
        if (!::IsWindow(r.window))
            return true;
        return r.window == latest.window && r.id == latest.id && !(r == latest) &&
               !HeldByAnyone(r.modifiers, r.virtualKey);
    });
}

bool CHotKeyRegistrar::Register(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const Registration wanted{window, id, modifiers, virtualKey};
    const auto known = [&] { return std::find(m_registrations.begin(), m_registrations.end(), wanted) != m_registrations.end(); };
    if (!::RegisterHotKey(window, id, modifiers, virtualKey))
        return window && known();
    if (window && !known())
        m_registrations.push_back(wanted);
    ForgetReleased(wanted);
    return true;
}
