/*
 * Registers the window class once per module and creates a message-only window whose messages all
 * go to a MessageSink. The sink is passed as the creation parameter and kept in the window's user
 * data.
 */
#include "pellix/MessageWindow.h"

namespace pellix {
namespace {

constexpr wchar_t kClassName[] = L"PellixChordWindow";

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The sink pointer is stored on WM_NCCREATE, so that message and every later one reach the
    // sink; any message before it finds no sink yet and goes to DefWindowProcW.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* sink = reinterpret_cast<MessageSink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return sink ? sink->OnMessage(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterOnce(HINSTANCE module)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(module, kClassName, &existing))
        return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = SinkProc;
    wc.hInstance = module;
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace

MessageWindow::MessageWindow(HINSTANCE module, MessageSink& sink)
{
    if (RegisterOnce(module))
        m_window = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module, &sink);
}

MessageWindow::~MessageWindow()
{
    if (m_window)
        DestroyWindow(m_window);
}

}  // namespace pellix
