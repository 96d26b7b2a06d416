// Times mouse events through the low-level mouse hooks: a hook of its own,
// on a thread of its own, that notes when each event injected by Inject()
// reaches it. Set before another program's (or library's) hook, it runs
// after that one hands the event on, so the time from the injection to
// there is what the other hook took, plus the system's delivery.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace harness {

// Milliseconds on the performance counter.
double NowMs();

class HookTimer {
public:
    HookTimer();
    ~HookTimer();
    HookTimer(const HookTimer&) = delete;
    HookTimer& operator=(const HookTimer&) = delete;

    bool Ready() const { return m_threadId != 0; }

    // Injects a move of one pixel (there and back in turns) and answers the
    // ms until it reached this hook; nothing when it did not in `timeoutMs`.
    std::optional<double> TimeMove(DWORD timeoutMs);

private:
    static LRESULT CALLBACK Proc(int code, WPARAM message, LPARAM info);
    void Note(unsigned n);

    std::thread m_thread;
    DWORD m_threadId = 0;
    unsigned m_sent = 0;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<double> m_arrivals;
};

struct HookTimes {
    double longestMs = 0;
    unsigned events = 0;
    unsigned lost = 0;  // never reached the timer
};

// Moves timed one after the other, at a hand's pace, until `ms` have passed.
HookTimes TimeMoves(HookTimer& timer, DWORD ms);

}  // namespace harness
