// The way to the system's HTML Help viewer. The program reaches HtmlHelpW only
// through this pointer, so the viewer is loaded when first asked for and a
// test can put a recorder in its place.
#pragma once
#include <windows.h>

using HtmlHelpFn = HWND(WINAPI*)(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);

// HtmlHelpW of hhctrl.ocx, loaded on the first call; NULL when it is missing.
HWND WINAPI SystemHtmlHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);

extern HtmlHelpFn g_pfnHtmlHelp;

// Closes the viewer windows that SystemHtmlHelp opened, if it ever ran: they
// live in hhctrl.ocx and must not outlive the program's own window.
void CloseHelpViewers();

// HH_HELP_CONTEXT of the HTML Help API: open the topic mapped to a context id.
inline constexpr UINT kHelpContextCommand = 0x000F;
