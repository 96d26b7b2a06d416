// The lock of every change of the settings file, across threads, processes
// and logon sessions: the program's dialog, the command line's own process
// and Pellix.dll's chord thread each read, change and replace the file while
// holding it, so none of them writes back a copy that misses another's change.
#pragma once

#include <windows.h>

#include <string_view>

namespace store {

class SettingsLock {
public:
    // Waits up to `waitMs` in all for the locks of the file named `fileName`:
    // this user's (the copy in the user's folder) and then the machine's (the
    // Windows directory's file, which every user reads); always in that order,
    // so two changes never wait on each other.
    SettingsLock(std::wstring_view fileName, DWORD waitMs);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    bool Held() const { return m_held; }
    // Not held because a lock exists that this process may not open (made by
    // someone else with other rights), not because another change holds it.
    bool Denied() const { return m_denied; }

private:
    struct Part {
        HANDLE mutex = nullptr;
        bool held = false;
    };
    bool Take(Part& part, DWORD waitMs);

    Part m_user, m_machine;
    bool m_held = false;
    bool m_denied = false;
};

}  // namespace store
