#include "store/SettingsLock.h"

#include "store/ObjectSecurity.h"
#include "store/ProcessIdentity.h"
#include "store/SettingsName.h"

#include <string>

namespace store {

namespace {

// Waiting and releasing, nothing more: all another user's lock lets in.
constexpr DWORD kLockAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

// The global lock when it exists or may be made. A process that may not make
// objects in the global namespace (on some systems one without
// SeCreateGlobalPrivilege outside session 0) takes the session's lock
// instead: it still excludes every writer of its own session, but not one of
// the user's other sessions that holds the global lock; that is the cost. A
// global lock that exists and refuses this process is never side-stepped.
HANDLE OpenLock(const std::wstring& globalName, ObjectReach reach, bool& denied)
{
    if (HANDLE existing = ::OpenMutexW(kLockAccess, FALSE, globalName.c_str())) return existing;
    if (::GetLastError() == ERROR_ACCESS_DENIED) {
        denied = true;
        return nullptr;
    }
    ObjectSecurity security(reach);
    if (HANDLE made = ::CreateMutexExW(security.Attributes(), globalName.c_str(), 0, kLockAccess)) return made;
    if (::GetLastError() != ERROR_ACCESS_DENIED) return nullptr;
    HANDLE session = ::CreateMutexExW(security.Attributes(), SessionLockName(globalName).c_str(), 0, kLockAccess);
    denied = !session && ::GetLastError() == ERROR_ACCESS_DENIED;
    return session;
}

}  // namespace

SettingsLock::SettingsLock(std::wstring_view fileName, DWORD waitMs)
{
    const std::optional<ProcessIdentity> self = ThisProcessIdentity();
    const SettingsLockNames names = SettingsLockNamesOf(fileName, self ? self->userSid : std::wstring(L"unknown"));
    m_user.mutex = OpenLock(names.user, ObjectReach::ThisUser, m_denied);
    m_machine.mutex = OpenLock(names.machine, ObjectReach::EveryUser, m_denied);
    const DWORD start = ::GetTickCount();
    if (!Take(m_user, waitMs)) return;
    const DWORD waited = ::GetTickCount() - start;
    m_held = Take(m_machine, waited < waitMs ? waitMs - waited : 0);
}

bool SettingsLock::Take(Part& part, DWORD waitMs)
{
    if (!part.mutex) return false;
    // A holder that was killed leaves the lock abandoned: the file it was
    // changing is whole either way, since a change replaces it in one step.
    const DWORD waited = ::WaitForSingleObject(part.mutex, waitMs);
    part.held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    return part.held;
}

SettingsLock::~SettingsLock()
{
    for (Part* part : {&m_machine, &m_user}) {
        if (part->held) ::ReleaseMutex(part->mutex);
        if (part->mutex) ::CloseHandle(part->mutex);
    }
}

}  // namespace store
