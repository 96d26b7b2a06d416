/*
 * Names hot keys for display and parses such names back. StandardKeyName maps a virtual-key code
 * first by range (letters and digits as themselves, F1 to F24, keypad digits), then through the
 * kNamedKeys table. HotKeyName puts the modifier words in front of a key name. ParseHotKeyName
 * reverses this by stripping modifier words before each "+", then finding the code whose folded
 * standard name equals the folded rest.
 */
#include "catalogue/HotKeyName.h"

#include <cwctype>

namespace {

// Virtual-key codes and field flags, as the system defines them.
constexpr unsigned kShiftFlag = 0x01, kControlFlag = 0x02, kAltFlag = 0x04;
// 0x70 to 0x87 spans 24 codes, F1 to F24.
constexpr unsigned kFirstFunctionKey = 0x70, kLastFunctionKey = 0x87;  // F1..F24
constexpr unsigned kFirstPadDigit = 0x60, kLastPadDigit = 0x69;       // keypad 0..9

struct NamedKey {
    unsigned virtualKey;
    const wchar_t* name;
};

constexpr NamedKey kNamedKeys[] = {
    {0x08, L"Backspace"}, {0x09, L"Tab"},      {0x0D, L"Enter"},     {0x13, L"Pause"},
    {0x14, L"Caps Lock"}, {0x1B, L"Esc"},      {0x20, L"Space"},     {0x21, L"Page Up"},
    {0x22, L"Page Down"}, {0x23, L"End"},      {0x24, L"Home"},      {0x25, L"Left"},
    {0x26, L"Up"},        {0x27, L"Right"},    {0x28, L"Down"},      {0x2C, L"Print Screen"},
    {0x2D, L"Insert"},    {0x2E, L"Delete"},   {0x6A, L"Num *"},     {0x6B, L"Num +"},
    {0x6D, L"Num -"},     {0x6E, L"Num ."},    {0x6F, L"Num /"},     {0x90, L"Num Lock"},
    {0x91, L"Scroll Lock"},
};

}  // namespace

bool IsFunctionKey(unsigned virtualKey)
{
    return virtualKey >= kFirstFunctionKey && virtualKey <= kLastFunctionKey;
}

bool TakesKeyFromTyping(unsigned virtualKey, unsigned flags)
{
    // Ctrl or Alt makes it a combination, and function keys are exempt; code 0 means no key and
    // takes nothing.
    return virtualKey != 0 && !(flags & (kControlFlag | kAltFlag)) && !IsFunctionKey(virtualKey);
}

std::wstring StandardKeyName(unsigned virtualKey)
{
    // For letter and digit keys the virtual code equals the uppercase character code, so 0x41
    // gives "A".
    if ((virtualKey >= L'A' && virtualKey <= L'Z') || (virtualKey >= L'0' && virtualKey <= L'9'))
        return std::wstring(1, static_cast<wchar_t>(virtualKey));
    if (IsFunctionKey(virtualKey))
        return L"F" + std::to_wstring(virtualKey - kFirstFunctionKey + 1);
    if (virtualKey >= kFirstPadDigit && virtualKey <= kLastPadDigit)
        return L"Num " + std::to_wstring(virtualKey - kFirstPadDigit);
    for (const NamedKey& key : kNamedKeys) {
        if (key.virtualKey == virtualKey)
            return key.name;
    }
    // Empty for any other code, which HotKeyName then shows as "None".
    return {};
}

std::wstring HotKeyName(unsigned flags, std::wstring_view keyName)
{
    if (keyName.empty())
        return L"None";
    std::wstring name;
    // Words always come in Ctrl, Shift, Alt order whatever the bit order, so flags 0x03 give
    // "Ctrl+Shift+".
    if (flags & kControlFlag)
        name += L"Ctrl+";
    if (flags & kShiftFlag)
        name += L"Shift+";
    if (flags & kAltFlag)
        name += L"Alt+";
    return name + std::wstring(keyName);
}

namespace {

std::wstring Folded(std::wstring_view text)
{
    std::wstring folded;
    for (wchar_t c : text)
        if (c != L' ') folded += static_cast<wchar_t>(std::towlower(c));
    return folded;
}

unsigned ModifierFlag(const std::wstring& folded)
{
    if (folded == L"ctrl" || folded == L"control") return kControlFlag;
    if (folded == L"shift") return kShiftFlag;
    if (folded == L"alt") return kAltFlag;
    return 0;
}

// The virtual key whose standard name this is, blanks and case aside; 0 for none.
unsigned KeyNamed(const std::wstring& folded)
{
    // Tries every code from 1 to 0xFE and takes the first whose standard name matches; 0 is
    // skipped because it means no key.
    for (unsigned key = 1; key < 0xFF; ++key) {
        const std::wstring name = StandardKeyName(key);
        if (!name.empty() && Folded(name) == folded) return key;
    }
    return 0;
}

}  // namespace

std::optional<NamedHotKey> ParseHotKeyName(std::wstring_view text)
{
    // "none" yields a default NamedHotKey, virtual key 0 and flags 0.
    if (Folded(text) == L"none") return NamedHotKey{};
    NamedHotKey key;
    // Modifiers while a "+" follows; the rest is the key's own name, which
    // may hold a "+" itself ("Num +").
    for (std::size_t plus = text.find(L'+'); plus != std::wstring_view::npos; plus = text.find(L'+')) {
        const unsigned flag = ModifierFlag(Folded(text.substr(0, plus)));
        // An unknown word or a repeated modifier stops the loop and leaves the "+" in the key
        // text. For "Num +", "num" is no modifier, so the whole text folds to "num+" and matches.
        // For "Ctrl+Ctrl+A", the rest "Ctrl+A" names no key.
        if (flag == 0 || (key.flags & flag)) break;
        key.flags |= flag;
        text.remove_prefix(plus + 1);
    }
    key.virtualKey = KeyNamed(Folded(text));
    // Valid modifiers with an unknown key name still give no result.
    if (key.virtualKey == 0) return std::nullopt;
    return key;
}
