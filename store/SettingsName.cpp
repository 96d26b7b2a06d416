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

namespace {

constexpr std::wstring_view kGlobal = L"Global\\";
constexpr std::wstring_view kLocal = L"Local\\";

// Names compare without case; a backslash is the one character a kernel
// object's name may not hold after its namespace.
std::wstring Folded(std::wstring_view text)
{
    std::wstring folded;
    for (wchar_t ch : text)
        folded.push_back(ch >= L'a' && ch <= L'z' ? static_cast<wchar_t>(ch - L'a' + L'A') : ch == L'\\' ? L'_' : ch);
    return folded;
}

}  // namespace

SettingsLockNames SettingsLockNamesOf(std::wstring_view fileName, std::wstring_view userSid)
{
    // Distinct words before the file's name: no file name makes one the other.
    const std::wstring base = std::wstring(kGlobal) + L"Quellan.SettingsLock.";
    return {base + L"User." + Folded(userSid) + L"." + Folded(fileName), base + L"Machine." + Folded(fileName)};
}

std::wstring SessionLockName(std::wstring_view globalName)
{
    if (globalName.substr(0, kGlobal.size()) != kGlobal) return std::wstring(globalName);
    return std::wstring(kLocal) + std::wstring(globalName.substr(kGlobal.size()));
}

}  // namespace store
