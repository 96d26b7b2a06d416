#include "dialog/HelpViewer.h"

HtmlHelpFn g_pfnHtmlHelp = &SystemHtmlHelp;

HWND WINAPI SystemHtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    // Loaded once and kept: an open viewer window lives inside the library.
    static const HtmlHelpFn htmlHelp = [] {
        HMODULE library = ::LoadLibraryW(L"hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(::GetProcAddress(library, "HtmlHelpW")))
                       : nullptr;
    }();
    return htmlHelp ? htmlHelp(owner, file, command, data) : nullptr;
}
