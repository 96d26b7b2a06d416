#include "store/SettingsLock.h"

#include "store/SettingsName.h"

namespace store {

SettingsLock::SettingsLock(std::wstring_view fileName, DWORD waitMs)
    : m_mutex(::CreateMutexW(nullptr, FALSE, SettingsLockName(fileName).c_str()))
{
    if (!m_mutex)
        return;
    // A holder that was killed leaves the lock abandoned: the file it was
    // changing is whole either way, since a change replaces it in one step.
    const DWORD waited = ::WaitForSingleObject(m_mutex, waitMs);
    m_held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

SettingsLock::~SettingsLock()
{
    if (m_held)
        ::ReleaseMutex(m_mutex);
    if (m_mutex)
        ::CloseHandle(m_mutex);
}

}  // namespace store
