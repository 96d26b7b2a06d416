// A top-level window of the test's own, destroyed with the object: a parent
// for controls under test, or a target for input and messages. An optional
// handler sees every message first; answering a value stops it there.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace harness {

class TestWindow {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    explicit TestWindow(const std::wstring& title = L"harness window", RECT bounds = {100, 100, 500, 400},
                        bool shown = true, Handler handler = {}, DWORD style = WS_OVERLAPPEDWINDOW);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return m_window; }
    operator HWND() const { return m_window; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    HWND m_window = nullptr;
};

}  // namespace harness
