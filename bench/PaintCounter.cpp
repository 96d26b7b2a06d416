/*
 * Installs two hooks on this thread, one on messages sent to its windows and one on messages taken
 * from its queue, and counts each WM_PAINT per window in a map. The static hook procedures reach
 * the live counter through a thread-local pointer. Each counter saves the previous pointer, so
 * nested counters must be destroyed in reverse order.
 */
#include "bench/PaintCounter.h"

namespace bench {
namespace {

thread_local PaintCounter* t_counter = nullptr;

}  // namespace

PaintCounter::PaintCounter()
    : m_sent(::SetWindowsHookExW(WH_CALLWNDPROC, &OnSent, nullptr, ::GetCurrentThreadId())),
      m_posted(::SetWindowsHookExW(WH_GETMESSAGE, &OnPosted, nullptr, ::GetCurrentThreadId())),
      m_outer(t_counter)
{
    t_counter = this;
}

PaintCounter::~PaintCounter()
{
    // Restored before unhooking, so the outer counter, or none, is current again.
    t_counter = m_outer;
    if (m_posted) ::UnhookWindowsHookEx(m_posted);
    if (m_sent) ::UnhookWindowsHookEx(m_sent);
}

int PaintCounter::Paints(HWND window) const
{
    const auto found = m_paints.find(window);
    return found == m_paints.end() ? 0 : found->second;
}

void PaintCounter::Count(const MSG& message)
{
    if (message.message == WM_PAINT) ++m_paints[message.hwnd];
}

LRESULT CALLBACK PaintCounter::OnSent(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION && t_counter) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
        t_counter->Count(MSG{sent->hwnd, sent->message, sent->wParam, sent->lParam, 0, {}});
    }
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

LRESULT CALLBACK PaintCounter::OnPosted(int code, WPARAM wp, LPARAM lp)
{
    // A message only peeked at is not handled yet.
    if (code == HC_ACTION && wp == PM_REMOVE && t_counter) t_counter->Count(*reinterpret_cast<const MSG*>(lp));
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

}  // namespace bench
