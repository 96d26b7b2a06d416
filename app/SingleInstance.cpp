#include "app/SingleInstance.h"

#include "resident/QuellanResident.h"
#include "store/ObjectSecurity.h"

#include <algorithm>

namespace {

// Per session: each user's desktop has its own program.
constexpr wchar_t kMutexName[] = L"Local\\Quellan.Running";
constexpr wchar_t kMappingName[] = L"Local\\Quellan.RunningProcess";
// How often a waiting start looks for a program that has come up; the end of
// the running process wakes it at once.
constexpr DWORD kLookEveryMs = 50;

struct Published {
    DWORD processId;
};

struct DialogSearch {
    DWORD processId;
    HWND found;
};

// The background window of that process, once its start-up is done.
HWND FindResident(DWORD processId)
{
    DialogSearch search{processId, nullptr};
    ::EnumWindows([](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<DialogSearch*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        wchar_t className[32] = {}, title[32] = {};
        ::GetClassNameW(hwnd, className, 32);
        ::GetWindowTextW(hwnd, title, 32);
        if (owner != s->processId || lstrcmpW(className, kResidentWindowClass) != 0 ||
            lstrcmpW(title, kResidentWindowTitle) != 0)
            return TRUE;
        s->found = hwnd;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DWORD ReadPublished(HANDLE mapping)
{
    if (!mapping) return 0;
    const auto* view = static_cast<const Published*>(::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, sizeof(Published)));
    if (!view) return 0;
    const DWORD processId = view->processId;
    ::UnmapViewOfFile(view);
    return processId;
}

}  // namespace

CSingleInstance::CSingleInstance()
{
    // The user's runs, elevated or not, open each other's objects; nobody else's.
    store::ObjectSecurity security;
    m_mutex = ::CreateMutexW(security.Attributes(), FALSE, kMutexName);
    m_denied = !m_mutex && ::GetLastError() == ERROR_ACCESS_DENIED;
    m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE, 0,
                                     sizeof(Published), kMappingName);
    m_denied = m_denied || (!m_mapping && ::GetLastError() == ERROR_ACCESS_DENIED);
}

CSingleInstance::~CSingleInstance()
{
    // A later start finds nothing of this process while it waits its turn.
    if (m_published) WritePublished(0);
    if (m_mapping) ::CloseHandle(m_mapping);
    if (m_mutex) {
        if (m_owned) ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

bool CSingleInstance::Take(DWORD waitMs)
{
    if (!m_owned && m_mutex) {
        // Abandoned: the one before ended without letting go; this one runs now.
        const DWORD waited = ::WaitForSingleObject(m_mutex, waitMs);
        m_owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    return m_owned;
}

CSingleInstance::Turn CSingleInstance::WaitTurn(DWORD timeoutMs)
{
    if (m_denied) return {false, nullptr, true};
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (Take(0)) return {true, nullptr};
        const DWORD processId = ReadPublished(m_mapping);
        if (HWND running = processId ? FindResident(processId) : nullptr) {
            // Only the foreground process may hand the front on.
            ::AllowSetForegroundWindow(processId);
            return {false, running};
        }
        const DWORD waited = ::GetTickCount() - start;
        if (waited >= timeoutMs) return {};
        if (Take(std::min(kLookEveryMs, timeoutMs - waited))) return {true, nullptr};
    }
}

HWND CSingleInstance::WaitRunning(DWORD timeoutMs, HANDLE starting) const
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (bool ended = false;;) {
        const DWORD processId = ReadPublished(m_mapping);
        if (HWND running = processId ? FindResident(processId) : nullptr) {
            ::AllowSetForegroundWindow(processId);
            return running;
        }
        const ULONGLONG now = ::GetTickCount64();
        if (ended || now >= end) return nullptr;
        // Its end wakes this at once: another program ran, and it looks once more.
        ended = ::WaitForSingleObject(starting, static_cast<DWORD>(std::min<ULONGLONG>(kLookEveryMs, end - now))) ==
                WAIT_OBJECT_0;
    }
}

void CSingleInstance::Publish()
{
    if (!m_owned) return;
    WritePublished(::GetCurrentProcessId());
    m_published = true;
}

void CSingleInstance::WritePublished(DWORD processId) const
{
    if (!m_mapping) return;
    auto* view = static_cast<Published*>(::MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, sizeof(Published)));
    if (!view) return;
    view->processId = processId;
    ::UnmapViewOfFile(view);
}
