#include "tests/support/helper/HelperWindows.h"

#include <algorithm>

namespace helper {
namespace {

constexpr int kLeft = 100, kTop = 100, kWidth = 400, kHeight = 300;

}  // namespace

HelperWindows::~HelperWindows()
{
    DestroyAll();
}

bool HelperWindows::EnsureClass(const std::wstring& className)
{
    if (std::find(m_classes.begin(), m_classes.end(), className) != m_classes.end())
        return true;
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), className.c_str(), &existing)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = className.c_str();
        if (!RegisterClassExW(&wc))
            return false;
    }
    m_classes.push_back(className);
    return true;
}

HWND HelperWindows::Create(const std::wstring& className, const std::wstring& title, bool shown, bool maximised)
{
    if (!EnsureClass(className))
        return nullptr;
    HWND window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, kLeft, kTop, kWidth,
                                  kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return nullptr;
    m_windows.push_back(window);
    if (maximised)
        ShowWindow(window, SW_SHOWMAXIMIZED);
    if (shown && !maximised)
        ShowWindow(window, SW_SHOWNOACTIVATE);
    if (!shown && maximised)
        ShowWindow(window, SW_HIDE);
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
