// How a hot key is named to the user: "Ctrl+Shift+A".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The name of a key by its virtual-key code, for the keys whose name does not
// depend on the keyboard layout (letters, digits, function, editing, arrow
// and keypad keys); empty for the rest.
std::wstring StandardKeyName(unsigned virtualKey);

// F1 to F24.
bool IsFunctionKey(unsigned virtualKey);

// Whether the key would take a key away from typing in every program: one
// with neither Ctrl nor Alt, unless it is F1 to F24. An empty key takes
// nothing.
bool TakesKeyFromTyping(unsigned virtualKey, unsigned flags);

// The hot-key field's modifier flags (Shift 0x01, Ctrl 0x02, Alt 0x04; the
// extended-key flag 0x08 is not named) as "Ctrl+", "Shift+", "Alt+" in that
// order, then the key's name; "None" for no key.
std::wstring HotKeyName(unsigned flags, std::wstring_view keyName);

// A key as a name says it: modifiers then the key, as HotKeyName writes them
// ("Ctrl+Shift+H"; case and blanks around the "+" do not matter, "Control"
// is Ctrl), or "none" for no key (virtual key 0). Only the keys
// StandardKeyName knows; nothing for any other text.
struct NamedHotKey {
    unsigned virtualKey = 0;
    unsigned flags = 0;  // the hot-key field's flags: Shift 0x01, Ctrl 0x02, Alt 0x04
    bool operator==(const NamedHotKey&) const = default;
};
std::optional<NamedHotKey> ParseHotKeyName(std::wstring_view text);
