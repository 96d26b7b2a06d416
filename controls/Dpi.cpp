#include "controls/Dpi.h"

#include "framework/Dc.h"

namespace {

using DpiForWindowFn = UINT(WINAPI*)(HWND);

// user32 is loaded in every GUI process: no reference is taken or dropped.
DpiForWindowFn FindDpiForWindow()
{
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    if (!user32) return nullptr;
    return reinterpret_cast<DpiForWindowFn>(reinterpret_cast<void (*)()>(::GetProcAddress(user32, "GetDpiForWindow")));
}

UINT SystemDpi()
{
    // A memory DC made for the screen reports the screen's DPI.
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int dpi = screen.GetSafeHdc() ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    return dpi > 0 ? static_cast<UINT>(dpi) : kBaseDpi;
}

}  // namespace

UINT DpiOfWindow(HWND window)
{
    // Looked up once; the answer never changes within a process.
    static const DpiForWindowFn dpiForWindow = FindDpiForWindow();
    if (window && dpiForWindow) {
        const UINT dpi = dpiForWindow(window);
        if (dpi > 0) return dpi;
    }
    return SystemDpi();
}
