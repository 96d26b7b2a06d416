#include "resident/WindowMessageFilter.h"

#include "store/ProcessIdentity.h"

namespace {

// Looked up when needed: an import of it would stop the program loading on
// a system without it.
using ChangeFilterEx = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
constexpr DWORD kFilterAllow = 1;  // MSGFLT_ALLOW

ChangeFilterEx FindChangeFilterEx()
{
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<ChangeFilterEx>(
                        reinterpret_cast<void*>(::GetProcAddress(user32, "ChangeWindowMessageFilterEx")))
                  : nullptr;
}

}  // namespace

CWindowMessageFilter::CWindowMessageFilter()
    // Unreadable: taken for not elevated, so nothing is let in.
    : m_integrity(store::ThisProcessIdentity().value_or(store::ProcessIdentity{L"", store::kIntegrityMedium}).integrity)
{
}

bool CWindowMessageFilter::Allow(HWND window, UINT message)
{
    return !store::RunsElevated(m_integrity) || Change(window, message);
}

bool CWindowMessageFilter::Change(HWND window, UINT message)
{
    const ChangeFilterEx change = FindChangeFilterEx();
    return !change || change(window, message, kFilterAllow, nullptr) != FALSE;
}
