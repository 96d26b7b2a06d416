/*
 * Subclasses each watched window with Proc, passing this log as both the subclass id and the
 * reference data, so one static callback serves every log. Proc hands each arriving message to
 * Record. Record names the window, decodes NMHDR or WM_COMMAND fields for the listed messages, and
 * keeps the entry if the filter accepts it. Detach removes a subclass at WM_NCDESTROY, and the
 * destructor removes any that remain.
 */
#include "tests/support/MessageLog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/support/MessageNames.h"

namespace harness {
namespace {

bool Listed(const std::vector<UINT>& list, UINT message)
{
    return std::find(list.begin(), list.end(), message) != list.end();
}

std::string ClassOf(HWND window)
{
    // On failure the buffer stays zeroed, so the name is "".
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

}  // namespace

// An empty name falls back to the window's class name.
MessageLog::MessageLog(HWND window, std::string name, MessageFilter filter)
    : m_name(name.empty() ? ClassOf(window) : std::move(name)), m_filter(std::move(filter))
{
    Attach(window, m_name);
}

MessageLog::MessageLog(std::vector<Watched> windows, MessageFilter filter)
    : m_names(std::move(windows)), m_filter(std::move(filter))
{
    for (const Watched& each : m_names) {
        // For example, "parent" and "list" give the name "parent+list".
        m_name += (m_name.empty() ? "" : "+") + each.name;
        Attach(each.window, each.name);
    }
}

MessageLog::~MessageLog()
{
    // Detach erases the entry it finds, so m_windows shrinks on each pass until it is empty.
    while (!m_windows.empty())
        Detach(m_windows.back().window);
}

void MessageLog::Attach(HWND window, const std::string& name)
{
    // A window that belongs to another thread is reported as a test failure and is not watched.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        ADD_FAILURE() << "MessageLog \"" << name << "\": the window belongs to another thread";
        return;
    }
    // Using this log as the id keeps two logs on one window as separate subclasses.
    if (!SetWindowSubclass(window, Proc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this))) {
        ADD_FAILURE() << "MessageLog \"" << name << "\": cannot subclass the window";
        return;
    }
    m_windows.push_back({window, name});
}

void MessageLog::Detach(HWND window)
{
    const auto found =
        std::find_if(m_windows.begin(), m_windows.end(), [&](const Watched& w) { return w.window == window; });
    if (found == m_windows.end())
        return;
    RemoveWindowSubclass(window, Proc, reinterpret_cast<UINT_PTR>(this));
    m_windows.erase(found);
}

LRESULT CALLBACK MessageLog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto* log = reinterpret_cast<MessageLog*>(self);
    // Logged on arrival, so a message sent while handling another follows it.
    log->Record(window, message, wParam, lParam);
    // The subclass is removed only after WM_NCDESTROY has been recorded. Window() then skips this
    // window.
    if (message == WM_NCDESTROY)
        log->Detach(window);
    return DefSubclassProc(window, message, wParam, lParam);
}

void MessageLog::Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LoggedMessage logged{message, wParam, lParam};
    // Names come from m_names rather than m_windows, so a window keeps its name after it is
    // detached. If a window is listed twice, the later name wins.
    for (const Watched& each : m_names) {
        if (each.window == window)
            logged.window = each.name;
    }
    // lParam is read as an NMHDR only when it is nonzero.
    if (Listed(m_notifyLike, message) && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        logged.code = header->code;
        logged.idFrom = header->idFrom;
        logged.decoded = Decoded::Notify;
    } else if (Listed(m_commandLike, message)) {
        // The high word of wParam holds the notification code and the low word holds the control
        // id.
        logged.code = HIWORD(wParam);
        logged.idFrom = LOWORD(wParam);
        logged.decoded = Decoded::Command;
    }
    // Decoding happens before filtering, so the filter's notification-code rules can apply.
    if (m_filter.Accepts(logged))
        m_messages.push_back(logged);
}

size_t MessageLog::Count(UINT message) const
{
    return std::count_if(m_messages.begin(), m_messages.end(),
                         [&](const LoggedMessage& m) { return m.message == message; });
}

size_t MessageLog::CountNotify(UINT code) const
{
    return std::count_if(m_messages.begin(), m_messages.end(),
                         [&](const LoggedMessage& m) { return m.decoded == Decoded::Notify && m.code == code; });
}

// A message in both lists is decoded as a notification, because that list is checked first.
void MessageLog::DecodeAsNotify(UINT message)
{
    m_notifyLike.push_back(message);
}

void MessageLog::DecodeAsCommand(UINT message)
{
    m_commandLike.push_back(message);
}

std::string MessageLog::Describe() const
{
    std::string text;
    for (const LoggedMessage& message : m_messages)
        text += harness::Describe(message) + "\n";
    return text;
}

std::string Describe(const LoggedMessage& message)
{
    // wParam is written in decimal and lParam in hex, so a log entry reads like "list: WM_COMMAND
    // w=5 l=0x10 code=0 id=5".
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " w=%llu l=0x%llx", static_cast<unsigned long long>(message.wParam),
                  static_cast<unsigned long long>(message.lParam));
    std::string text = (message.window.empty() ? "" : message.window + ": ") + MessageName(message.message) + numbers;
    if (message.decoded == Decoded::Notify)
        text += " code=" + NotifyCodeName(message.code) + " id=" + std::to_string(message.idFrom);
    if (message.decoded == Decoded::Command)
        text += " code=" + std::to_string(message.code) + " id=" + std::to_string(message.idFrom);
    return text;
}

}  // namespace harness
