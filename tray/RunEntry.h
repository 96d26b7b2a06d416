// "Start with Windows": the value of the current user's Run key that starts
// this program when the user signs in. Written only when the user chooses
// it; whether it is set is read from the registry each time.
#pragma once
#include <windows.h>

#include <string>

inline constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValueName[] = L"Quellan";

class CRunEntry {
public:
    // `exePath`: the full path of this Quellan.exe.
    explicit CRunEntry(std::wstring exePath) : m_exePath(std::move(exePath)) {}

    // The quoted path the value holds: "C:\My Tools\Quellan.exe".
    std::wstring Command() const { return L"\"" + m_exePath + L"\""; }
    // True when the value starts this very program (another copy's entry
    // does not count).
    bool IsSet() const;
    // Writes or deletes the value; false when the registry refused.
    bool Set(bool on) const;

    // The path of the running program's own executable.
    static std::wstring OwnExePath();

private:
    std::wstring m_exePath;
};
