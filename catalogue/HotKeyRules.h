// The two hot keys' rules: where each is kept in the settings file, how its
// field's flags become modifiers, which keys may be hot keys, what each is
// called, and how one is registered.
#pragma once
#include "catalogue/HotKeyName.h"
#include "framework/Afx.h"

#include <string>

inline constexpr wchar_t kOwnWindowSection[] = L"HotKey";
inline constexpr wchar_t kGroupSection[] = L"HotKeyWindow";

// A key as a hot-key field holds it: virtual key and HOTKEYF_ flags.
struct StoredHotKey {
    WORD virtualKey = 0;
    WORD flags = 0;
    bool IsEmpty() const { return virtualKey == 0; }
};

// The key kept under `section`, each value through its low 8 bits (0 when
// there is no application object or no value).
StoredHotKey LoadStoredHotKey(const wchar_t* section);
// Stores the flags and the key in one write; false when it failed.
bool StoreHotKey(const wchar_t* section, StoredHotKey key);

// Hot-key field flags to RegisterHotKey modifiers: Shift and Alt change
// places, Control keeps its bit, the extended-key flag is dropped.
UINT HotKeyFlagsToModifiers(UINT flags);


// "Ctrl+Shift+A": the standard name of the key, else the keyboard's own.
std::wstring KeyName(WORD virtualKey, WORD flags);

// Withdraws `window`'s registration of `id`, then registers `key` there
// unless the key is empty, so that each id has one key (Windows would keep
// the earlier key beside the new one). False when the key is someone else's.
// `repeats`: false registers it without auto-repeat, so a held key acts once.
bool RegisterOnlyKey(HWND window, int id, StoredHotKey key, bool repeats = true);
