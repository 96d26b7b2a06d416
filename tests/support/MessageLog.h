// Records the messages one window receives, by subclassing it (comctl32's
// SetWindowSubclass, on top of any subclass the program has), for comparing
// with an expected table (MessageSequence.h). Usually one log per window; a
// log of several windows (a parent and its control) keeps what they receive
// in one sequence, each entry named by its window, so that a test can check
// the order across them. Create it on the windows' own thread. A subclass
// goes when the log or its window does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/LoggedMessage.h"
#include "tests/support/MessageFilter.h"

namespace harness {

class MessageLog {
public:
    struct Watched {
        HWND window;
        std::string name;
    };

    explicit MessageLog(HWND window, std::string name = {}, MessageFilter filter = MessageFilter::Default());
    // One sequence for all of them: MessageLog log({{parent, "parent"}, {list, "list"}}).
    explicit MessageLog(std::vector<Watched> windows, MessageFilter filter = MessageFilter::Default());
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

    // The (first) window; null once it is destroyed (WM_NCDESTROY is still logged).
    HWND Window() const { return m_windows.empty() ? nullptr : m_windows.front().window; }
    // The window's name, or the names joined with "+".
    const std::string& Name() const { return m_name; }
    // The whole log, one message a line.
    std::string Describe() const;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                 DWORD_PTR self);
    void Attach(HWND window, const std::string& name);
    void Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Detach(HWND window);

    std::vector<Watched> m_windows;  // those still subclassed
    std::vector<Watched> m_names;    // every window given, for naming entries
    std::string m_name;
    MessageFilter m_filter;
    std::vector<UINT> m_notifyLike{WM_NOTIFY};
    std::vector<UINT> m_commandLike{WM_COMMAND};
    std::vector<LoggedMessage> m_messages;
};

// "WM_NOTIFY w=1151 l=0x2f3a0 code=LVN_ITEMCHANGED id=1151"
std::string Describe(const LoggedMessage& message);

}  // namespace harness
