// Records the messages one window receives, by subclassing it (comctl32's
// SetWindowSubclass, on top of any subclass the program has), for comparing
// with an expected table (MessageSequence.h). One log per window; create it
// on the window's own thread. The subclass goes when the log or the window does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/LoggedMessage.h"
#include "tests/support/MessageFilter.h"

namespace harness {

class MessageLog {
public:
    explicit MessageLog(HWND window, std::string name = {}, MessageFilter filter = MessageFilter::Default());
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<LoggedMessage>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }
    size_t Count(UINT message) const;
    size_t CountNotify(UINT code) const;

    MessageFilter& Filter() { return m_filter; }
    // Read this message's lParam as an NMHDR (a reflected WM_NOTIFY, say),
    // or its wParam as WM_COMMAND's.
    void DecodeAsNotify(UINT message);
    void DecodeAsCommand(UINT message);

    // Null once the window is destroyed (WM_NCDESTROY is still logged).
    HWND Window() const { return m_window; }
    const std::string& Name() const { return m_name; }
    // The whole log, one message a line.
    std::string Describe() const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR self);
    void Record(UINT message, WPARAM wParam, LPARAM lParam);
    void Detach();

    HWND m_window;
    std::string m_name;
    MessageFilter m_filter;
    std::vector<UINT> m_notifyLike{WM_NOTIFY};
    std::vector<UINT> m_commandLike{WM_COMMAND};
    std::vector<LoggedMessage> m_messages;
};

// "WM_NOTIFY w=1151 l=0x2f3a0 code=LVN_ITEMCHANGED id=1151"
std::string Describe(const LoggedMessage& message);

}  // namespace harness
