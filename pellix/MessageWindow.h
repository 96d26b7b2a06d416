// A hidden message-only window of the library, destroyed with its holder.
// The mouse hook posts to it, so the real work runs from the thread's own
// message loop and the hook itself returns at once. Message-only windows are
// never enumerated, so the library never meets its own window on the desktop.
#pragma once

#include <windows.h>

namespace pellix {

class MessageSink {
public:
    virtual LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~MessageSink() = default;
};

class MessageWindow {
public:
    // Every message of the window goes to `sink`, from its creation on.
    MessageWindow(HINSTANCE module, MessageSink& sink);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Handle() const { return m_window; }
    explicit operator bool() const { return m_window != nullptr; }

private:
    HWND m_window = nullptr;
};

}  // namespace pellix
