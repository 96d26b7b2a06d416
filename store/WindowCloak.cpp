#include "store/WindowCloak.h"

namespace store {
namespace {

// dwmapi.h's DWMWA_CLOAKED; the header is not needed for one number.
constexpr DWORD kAttributeCloaked = 14;

using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

}  // namespace

CloakProbe::CloakProbe()
{
    m_dwmapi = ::LoadLibraryW(L"dwmapi.dll");
    if (!m_dwmapi) return;
    const auto read =
        reinterpret_cast<DwmGetWindowAttributeFn>(reinterpret_cast<void*>(::GetProcAddress(m_dwmapi, "DwmGetWindowAttribute")));
    if (read) m_read = read;
}

CloakProbe::CloakProbe(WindowAttributeReader reader) : m_read(std::move(reader)) {}

CloakProbe::~CloakProbe()
{
    if (m_dwmapi) ::FreeLibrary(m_dwmapi);
}

bool CloakProbe::IsCloaked(HWND hwnd) const
{
    if (!m_read) return false;
    // A reader that fails may leave the value as it was: it starts at zero.
    DWORD value = 0;
    const HRESULT result = m_read(hwnd, kAttributeCloaked, &value, sizeof value);
    return MeansCloaked(result, value);
}

bool MeansCloaked(HRESULT result, DWORD value)
{
    return SUCCEEDED(result) && value != 0;
}

}  // namespace store
