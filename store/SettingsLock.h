// The lock of every change of the settings file, across threads and
// processes: the program's dialog, the command line's own process and
// Pellix.dll's chord thread each read, change and replace the file while
// holding it, so none of them writes back a copy that misses another's change.
#pragma once

#include <windows.h>

#include <string_view>

namespace store {

class SettingsLock {
public:
    // Waits up to `waitMs` for the lock of the file named `fileName`.
    SettingsLock(std::wstring_view fileName, DWORD waitMs);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool Held() const { return m_held; }

private:
    HANDLE m_mutex = nullptr;
    bool m_held = false;
};

}  // namespace store
