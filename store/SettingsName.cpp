#include "store/SettingsName.h"

namespace store {

std::wstring SettingsFileName(std::wstring_view exePath)
{
    const std::size_t slash = exePath.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? exePath : exePath.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring_view::npos)
        name = name.substr(0, dot);
    return std::wstring(name) + L".INI";
}

// File names compare without case; a backslash is the one character a kernel
// object's name may not hold after its namespace, and no file name has one.
std::wstring SettingsLockName(std::wstring_view fileName)
{
    std::wstring name = L"Local\\Quellan.SettingsLock.";
    for (wchar_t ch : fileName)
        name.push_back(ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch == L'\\' ? L'_' : ch);
    return name;
}

}  // namespace store
