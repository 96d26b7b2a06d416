// The two hot keys' rules: where each is kept in the settings file, how its
// field's flags become modifiers, what it is called, and which registrations
// this program holds.
#pragma once
#include "framework/Afx.h"

#include <string>
#include <vector>

inline constexpr wchar_t kOwnWindowSection[] = L"HotKey";
inline constexpr wchar_t kGroupSection[] = L"HotKeyWindow";

// A key as a hot-key field holds it: virtual key and HOTKEYF_ flags.
struct StoredHotKey {
    WORD virtualKey = 0;
    WORD flags = 0;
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

// The combinations this program has registered on its windows.
class CHotKeyRegistrar {
public:
    // Registers the combination, or finds that this window already holds it
    // under this id; false when it is anyone else's.
    bool Register(HWND window, int id, UINT modifiers, UINT virtualKey);

private:
    struct Registration {
        HWND window;
        int id;
        UINT modifiers;
        UINT virtualKey;
        bool operator==(const Registration&) const = default;
    };
    // Keeps the list true: a window's keys end with it, and where a new
    // registration of an id replaces the earlier one (Wine does), that one
    // is free again.
    void ForgetReleased(const Registration& latest);

    // Windows refuses a combination that is held even to the window and id
    // that hold it (the same key saved twice); that is no conflict.
    std::vector<Registration> m_registrations;
};
