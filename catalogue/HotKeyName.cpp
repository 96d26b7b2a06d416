#include "catalogue/HotKeyName.h"

namespace {

// Virtual-key codes and field flags, as the system defines them.
constexpr unsigned kShiftFlag = 0x01, kControlFlag = 0x02, kAltFlag = 0x04;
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

std::wstring StandardKeyName(unsigned virtualKey)
{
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
    return {};
}

std::wstring HotKeyName(unsigned flags, std::wstring_view keyName)
{
    if (keyName.empty())
        return L"None";
    std::wstring name;
    if (flags & kControlFlag)
        name += L"Ctrl+";
    if (flags & kShiftFlag)
        name += L"Shift+";
    if (flags & kAltFlag)
        name += L"Alt+";
    return name + std::wstring(keyName);
}
