/*
 * Measures how long injected mouse moves take to reach a low-level mouse hook that runs on a
 * dedicated thread. The constructor starts that thread, which installs the hook, publishes its
 * thread id (0 if the hook failed) and then pumps messages so the hook gets called. TimeMove tags
 * each injected move with a sequence number. Proc recognises the tag, and Note stores the arrival
 * time under m_lock and wakes the waiting TimeMove. The destructor posts WM_QUIT to end the pump
 * and joins the thread.
 */
#include "tests/support/HookTimer.h"

#include <algorithm>
#include <chrono>
#include <future>

namespace harness {
namespace {

// Marks the timer's own events, with their number in the low bits.
constexpr ULONG_PTR kTag = 0x5EE00000;
constexpr ULONG_PTR kNumberBits = 0xFFFFF;

// Proc is static, so it finds its timer through this variable. Only the hook thread sets it, and
// the hook is called on that thread.
thread_local HookTimer* t_timer = nullptr;

}  // namespace

double NowMs()
{
    LARGE_INTEGER count{}, frequency{};
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    // Converts counts to milliseconds: 5,000,000 counts at 10,000,000 per second give 500 ms.
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

HookTimer::HookTimer()
{
    std::promise<DWORD> started;
    auto threadId = started.get_future();
    m_thread = std::thread([this, &started] {
        t_timer = this;
        HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, &HookTimer::Proc, GetModuleHandleW(nullptr), 0);
        MSG message;
        // This creates the thread's message queue before the id is published, so the destructor's
        // PostThreadMessageW has a queue to land in.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        started.set_value(hook ? GetCurrentThreadId() : 0);
        while (hook && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        if (hook)
            UnhookWindowsHookEx(hook);
    });
    // Blocks until the thread has installed the hook or failed to.
    m_threadId = threadId.get();
}

HookTimer::~HookTimer()
{
    if (m_threadId)
        PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}

std::optional<double> HookTimer::TimeMove(DWORD timeoutMs)
{
    // The number wraps within kNumberBits, and m_arrivals is indexed by it. Odd numbers move one
    // pixel right and even numbers one pixel left, so each pair brings the pointer back.
    const unsigned n = ++m_sent & kNumberBits;
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = n % 2 ? 1 : -1;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    input.mi.dwExtraInfo = kTag | n;
    const double injected = NowMs();
    SendInput(1, &input, sizeof input);
    std::unique_lock lock(m_lock);
    const bool arrived = m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                            [&] { return m_arrivals.size() > n && m_arrivals[n] > 0; });
    return arrived ? std::optional<double>(m_arrivals[n] - injected) : std::nullopt;
}

LRESULT CALLBACK HookTimer::Proc(int code, WPARAM message, LPARAM info)
{
    const auto* event = reinterpret_cast<const MSLLHOOKSTRUCT*>(info);
    // Events without the timer's tag bits pass through untouched.
    if (code == HC_ACTION && t_timer && (event->dwExtraInfo & ~kNumberBits) == kTag)
        t_timer->Note(static_cast<unsigned>(event->dwExtraInfo & kNumberBits));
    return CallNextHookEx(nullptr, code, message, info);
}

void HookTimer::Note(unsigned n)
{
    const double now = NowMs();
    {
        std::lock_guard lock(m_lock);
        if (m_arrivals.size() <= n)
            m_arrivals.resize(n + 1, 0.0);
        m_arrivals[n] = now;
    }
    m_arrived.notify_all();
}

// events counts every attempt, lost counts those not seen within 3000 ms, and longestMs keeps the
// slowest arrival.
HookTimes TimeMoves(HookTimer& timer, DWORD ms)
{
    HookTimes times;
    const double end = NowMs() + ms;
    while (NowMs() < end) {
        const auto took = timer.TimeMove(3000);
        ++times.events;
        if (took)
            times.longestMs = std::max(times.longestMs, *took);
        else
            ++times.lost;
        Sleep(10);  // the pace of a moving hand, not a wait for anything
    }
    return times;
}

}  // namespace harness
