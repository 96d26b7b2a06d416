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
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

}  // namespace

MessageLog::MessageLog(HWND window, std::string name, MessageFilter filter)
    : m_window(window), m_name(name.empty() ? ClassOf(window) : std::move(name)), m_filter(std::move(filter))
{
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
        ADD_FAILURE() << "MessageLog \"" << m_name << "\": the window belongs to another thread";
        m_window = nullptr;
        return;
    }
    if (!SetWindowSubclass(window, Proc, reinterpret_cast<UINT_PTR>(this), reinterpret_cast<DWORD_PTR>(this))) {
        ADD_FAILURE() << "MessageLog \"" << m_name << "\": cannot subclass the window";
        m_window = nullptr;
    }
}

MessageLog::~MessageLog()
{
    Detach();
}

void MessageLog::Detach()
{
    if (m_window)
        RemoveWindowSubclass(m_window, Proc, reinterpret_cast<UINT_PTR>(this));
    m_window = nullptr;
}

LRESULT CALLBACK MessageLog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self)
{
    auto* log = reinterpret_cast<MessageLog*>(self);
    // Logged on arrival, so a message sent while handling another follows it.
    log->Record(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        log->Detach();
    return DefSubclassProc(window, message, wParam, lParam);
}

void MessageLog::Record(UINT message, WPARAM wParam, LPARAM lParam)
{
    LoggedMessage logged{message, wParam, lParam};
    if (Listed(m_notifyLike, message) && lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        logged.code = header->code;
        logged.idFrom = header->idFrom;
        logged.decoded = Decoded::Notify;
    } else if (Listed(m_commandLike, message)) {
        logged.code = HIWORD(wParam);
        logged.idFrom = LOWORD(wParam);
        logged.decoded = Decoded::Command;
    }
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
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " w=%llu l=0x%llx", static_cast<unsigned long long>(message.wParam),
                  static_cast<unsigned long long>(message.lParam));
    std::string text = MessageName(message.message) + numbers;
    if (message.decoded == Decoded::Notify)
        text += " code=" + NotifyCodeName(message.code) + " id=" + std::to_string(message.idFrom);
    if (message.decoded == Decoded::Command)
        text += " code=" + std::to_string(message.code) + " id=" + std::to_string(message.idFrom);
    return text;
}

}  // namespace harness
