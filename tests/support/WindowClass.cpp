/*
 * Registers window classes of this executable by name, once; a later call with the same name keeps
 * the first registration's procedure and colour.
 */
#include "tests/support/WindowClass.h"

namespace harness {

bool EnsureWindowClass(const wchar_t* className, int background, WNDPROC procedure)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), className, &existing))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // By Win32 convention a system colour index plus one is accepted in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0;
}

bool EnsurePlainWindowClass(const wchar_t* className)
{
    return EnsureWindowClass(className);
}

}  // namespace harness
