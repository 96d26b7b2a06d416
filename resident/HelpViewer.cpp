#include "resident/HelpViewer.h"

namespace {

constexpr UINT kCloseAllCommand = 0x0012;  // HH_CLOSE_ALL

}  // namespace

CHelpViewer::~CHelpViewer()
{
    if (m_system)
        m_system(nullptr, nullptr, kCloseAllCommand, 0);
}

// The library is never unloaded: the viewer's windows and threads run its
// code until they are closed, and a close is carried out by them later.
HWND CHelpViewer::Show(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    if (m_standIn)
        return m_standIn(owner, file, command, data);
    if (!m_loadTried) {
        m_loadTried = true;
        if (HMODULE library = ::LoadLibraryW(L"hhctrl.ocx"))
            m_system = reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")));
    }
    return m_system ? m_system(owner, file, command, data) : nullptr;
}
