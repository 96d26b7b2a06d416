// How a hot key is named to the user: "Ctrl+Shift+A".
#pragma once

#include <string>
#include <string_view>

// The name of a key by its virtual-key code, for the keys whose name does not
// depend on the keyboard layout (letters, digits, function, editing, arrow
// and keypad keys); empty for the rest.
std::wstring StandardKeyName(unsigned virtualKey);

// F1 to F24.
bool IsFunctionKey(unsigned virtualKey);

// The hot-key field's modifier flags (Shift 0x01, Ctrl 0x02, Alt 0x04; the
// extended-key flag 0x08 is not named) as "Ctrl+", "Shift+", "Alt+" in that
// order, then the key's name; "None" for no key.
std::wstring HotKeyName(unsigned flags, std::wstring_view keyName);
