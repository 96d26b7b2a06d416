/*
 * Creates the helper's windows at fixed positions and keeps each handle in m_windows, so Destroy
 * can drop one and DestroyAll, also run by the destructor, can destroy the rest and report how
 * many went.
 */
#include "tests/support/helper/HelperWindows.h"

#include <algorithm>

#include "tests/support/WindowClass.h"

namespace helper {
namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 400, kHeight = 300;

}  // namespace

HelperWindows::~HelperWindows()
{
    DestroyAll();
}

HWND HelperWindows::Create(const std::wstring& className, const std::wstring& title, bool shown, bool maximised)
{
    if (!harness::EnsurePlainWindowClass(className.c_str()))
        return nullptr;
    HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, kLeft, kTop, kWidth,
                                  kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return nullptr;
    m_windows.push_back(window);
    // The window starts hidden. A maximised one is shown maximised, then hidden again if not
    // shown, so IsZoomed stays true while invisible; a shown one appears without activation;
    // neither flag leaves it hidden.
    if (maximised)
        ShowWindow(window, SW_SHOWMAXIMIZED);
    if (shown && !maximised)
        ShowWindow(window, SW_SHOWNOACTIVATE);
    if (!shown && maximised)
        ShowWindow(window, SW_HIDE);
    return window;
}

HWND HelperWindows::CreateOwned(HWND owner, const std::wstring& title)
{
    constexpr wchar_t kOwnedClass[] = L"QuellanTestOwned";
    if (!harness::EnsurePlainWindowClass(kOwnedClass))
        return nullptr;
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kOwnedClass, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  kLeft + 40, kTop + 40, kWidth / 2, kHeight / 2, owner, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return nullptr;
    m_windows.push_back(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

bool HelperWindows::Destroy(HWND window)
{
    m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), window), m_windows.end());
    return DestroyWindow(window) != FALSE;
}

int HelperWindows::DestroyAll()
{
    int destroyed = 0;
    for (HWND window : m_windows)
        destroyed += DestroyWindow(window) ? 1 : 0;
    m_windows.clear();
    return destroyed;
}

}  // namespace helper
