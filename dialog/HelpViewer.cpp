#include "dialog/HelpViewer.h"

namespace {

constexpr UINT kCloseAllCommand = 0x0012;  // HH_CLOSE_ALL

// Set by the first SystemHtmlHelp call and kept: an open viewer window lives
// inside the library.
HtmlHelpFn g_loadedHtmlHelp = nullptr;
bool g_loadTried = false;

}  // namespace

HtmlHelpFn g_pfnHtmlHelp = &SystemHtmlHelp;

HWND WINAPI SystemHtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    if (!g_loadTried) {
        g_loadTried = true;
        if (HMODULE library = ::LoadLibraryW(L"hhctrl.ocx"))
            g_loadedHtmlHelp =
                reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")));
    }
    return g_loadedHtmlHelp ? g_loadedHtmlHelp(owner, file, command, data) : nullptr;
}

void CloseHelpViewers()
{
    if (g_loadedHtmlHelp)
        g_loadedHtmlHelp(nullptr, nullptr, kCloseAllCommand, 0);
}
