/*
 * Keeps each hot key in a settings section as two integer entries, and turns the stored values
 * into registration modifiers and display names. LoadStoredHotKey and StoreHotKey read and write
 * the section through the application object. KeyName falls back to the keyboard layout's own name
 * when StandardKeyName has none. RegisterOnlyKey drops the id's earlier registration before
 * registering the new key.
 */
#include "catalogue/HotKeyRules.h"

#include "catalogue/HotKeyName.h"
#include "framework/WinApp.h"

namespace {

constexpr wchar_t kVirtualKeyEntry[] = L"vk";
constexpr wchar_t kFlagsEntry[] = L"sk";

UINT ReadProfileInt(const wchar_t* section, const wchar_t* entry)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(section, entry, 0) : 0;
}

}  // namespace

StoredHotKey LoadStoredHotKey(const wchar_t* section)
{
    const UINT virtualKey = ReadProfileInt(section, kVirtualKeyEntry);
    const UINT flags = ReadProfileInt(section, kFlagsEntry);
    // Only the low byte of each value is kept, so a stored 0x1A3 becomes 0xA3.
    return {static_cast<WORD>(virtualKey & 0xFF), static_cast<WORD>(flags & 0xFF)};
}

bool StoreHotKey(const wchar_t* section, StoredHotKey key)
{
    // Both values in one write of the section: a kill between two writes
    // would leave a key of one Save with the flags of another.
    CWinApp* app = AfxGetApp();
    // Each "name=value" entry ends in a NUL, and a second NUL ends the block, the section layout
    // the Win32 profile section calls take.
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
        // GetKeyNameText expects the scan code in bits 16 to 23 and the extended-key flag in bit
        // 24, as in a key message's lParam.
        const LONG lParam = static_cast<LONG>((scanCode << 16) | ((flags & HOTKEYF_EXT) ? (1u << 24) : 0));
        wchar_t name[64] = {};
        if (scanCode != 0 && ::GetKeyNameTextW(lParam, name, 64) > 0)
            key = name;
        else
            key = L"Key " + std::to_wstring(virtualKey);
    }
    return HotKeyName(flags, key);
}

bool RegisterOnlyKey(HWND window, int id, StoredHotKey key, bool repeats)
{
    // MOD_NOREPEAT, which systems before Windows 7 ignore.
    constexpr UINT kNoRepeat = 0x4000;
    ::UnregisterHotKey(window, id);
    // The old registration is withdrawn even for an empty key, so clearing the field frees the
    // combination.
    const UINT modifiers = HotKeyFlagsToModifiers(key.flags) | (repeats ? 0 : kNoRepeat);
    // An empty key counts as success without registering anything.
    return key.IsEmpty() || ::RegisterHotKey(window, id, modifiers, key.virtualKey);
}
