/*
 * Owns one top-level window of a module-wide class whose procedure is DefWindowProcW, then
 * subclasses it with Proc so the stored handler sees each later message first. The destructor
 * destroys the window unless Proc has already cleared the handle on WM_NCDESTROY.
 */
#include "tests/support/TestWindow.h"

#include "tests/support/WindowClass.h"

namespace harness {
namespace {

constexpr wchar_t kClassName[] = L"QuellanHarnessWindow";

}  // namespace

TestWindow::TestWindow(const std::wstring& title, RECT bounds, bool shown, Handler handler, DWORD style)
    : m_handler(std::move(handler))
{
    EnsurePlainWindowClass(kClassName);
    m_window = CreateWindowExW(0, kClassName, title.c_str(), style, bounds.left, bounds.top,
                               bounds.right - bounds.left, bounds.bottom - bounds.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // Hooked in after creation so the handler can rely on `this` being built.
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Messages sent during CreateWindowExW, such as WM_CREATE, reach DefWindowProcW only; the
    // handler sees messages from here on.
    SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    if (shown) {
        ShowWindow(m_window, SW_SHOW);
        UpdateWindow(m_window);
    }
}

TestWindow::~TestWindow()
{
    if (IsWindow(m_window))
        DestroyWindow(m_window);
}

LRESULT CALLBACK TestWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->m_handler) {
        if (const std::optional<LRESULT> answer = self->m_handler(window, message, wParam, lParam))
            return *answer;
    }
    // Clearing the handle lets the destructor skip a window a test has already destroyed.
    if (message == WM_NCDESTROY && self)
        self->m_window = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace harness
