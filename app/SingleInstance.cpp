#include "app/SingleInstance.h"

#include "dialog/QuellanDlg.h"

namespace {

// Per session: each user's desktop has its own program.
constexpr wchar_t kMutexName[] = L"Local\\Quellan.Running";
constexpr wchar_t kMappingName[] = L"Local\\Quellan.RunningProcess";

struct Published {
    DWORD processId;
};

struct DialogSearch {
    DWORD processId;
    HWND found;
};

// The main dialog of that process, hidden or not.
HWND FindDialog(DWORD processId)
{
    DialogSearch search{processId, nullptr};
    ::EnumWindows([](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<DialogSearch*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(hwnd, &owner);
        wchar_t className[16] = {}, title[64] = {};
        ::GetClassNameW(hwnd, className, 16);
        ::GetWindowTextW(hwnd, title, 64);
        if (owner != s->processId || lstrcmpW(className, L"#32770") != 0 || lstrcmpW(title, kMainDialogTitle) != 0)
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
    m_mutex = ::CreateMutexW(nullptr, TRUE, kMutexName);
    m_first = m_mutex && ::GetLastError() != ERROR_ALREADY_EXISTS;
    m_mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Published), kMappingName);
}

CSingleInstance::~CSingleInstance()
{
    if (m_mapping) ::CloseHandle(m_mapping);
    if (m_mutex) {
        if (m_first) ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
}

void CSingleInstance::Publish()
{
    if (!m_first || !m_mapping) return;
    auto* view = static_cast<Published*>(::MapViewOfFile(m_mapping, FILE_MAP_WRITE, 0, 0, sizeof(Published)));
    if (!view) return;
    view->processId = ::GetCurrentProcessId();
    ::UnmapViewOfFile(view);
}

HWND CSingleInstance::RunningDialog(DWORD timeoutMs) const
{
    const DWORD start = ::GetTickCount();
    do {
        const DWORD processId = ReadPublished(m_mapping);
        if (HWND dialog = processId ? FindDialog(processId) : nullptr) {
            // Only the foreground process may hand the front on.
            ::AllowSetForegroundWindow(processId);
            return dialog;
        }
        ::Sleep(50);
    } while (::GetTickCount() - start < timeoutMs);
    return nullptr;
}

bool CSingleInstance::ShowRunning(DWORD timeoutMs) const
{
    HWND dialog = RunningDialog(timeoutMs);
    return dialog && ::PostMessageW(dialog, WM_QUELLAN_SHOW, 0, 0) != FALSE;
}
