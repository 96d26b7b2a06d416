// The way to the system's HTML Help viewer, owned by the dialog that opens
// it. The viewer is loaded when first asked for, and a test can put a
// recorder in its place.
#pragma once
#include <windows.h>

using HtmlHelpFn = HWND(WINAPI*)(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);

// HH_HELP_CONTEXT of the HTML Help API: open the topic mapped to a context id.
inline constexpr UINT kHelpContextCommand = 0x000F;

class CHelpViewer {
public:
    CHelpViewer() = default;
    // Closes the viewer windows it opened: they live in hhctrl.ocx and must
    // not outlive the program's own window.
    ~CHelpViewer();
    CHelpViewer(const CHelpViewer&) = delete;
    CHelpViewer& operator=(const CHelpViewer&) = delete;

    // HtmlHelpW of hhctrl.ocx, or the stand-in given; NULL when the library
    // is missing.
    HWND Show(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data);
    void UseInstead(HtmlHelpFn standIn) { m_standIn = standIn; }

private:
    HtmlHelpFn m_standIn = nullptr;
    // Kept once loaded: an open viewer window lives inside the library.
    HtmlHelpFn m_system = nullptr;
    bool m_loadTried = false;
};
