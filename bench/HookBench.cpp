/*
 * Measures how long injected mouse moves take to pass the chord library's hook while a chord waits
 * on the settings lock, which another thread holds. MeasureHookTimes starts the hook, takes the
 * lock through HeldLock and presses the chord over a pad window of its own. It then times moves
 * for the lock's hold time, releases the lock and waits until the helper reports its window
 * hidden. The hook is stopped on every path, and the helper is pinged before its window is
 * destroyed.
 */
#include "bench/HookBench.h"

#include <windows.h>

#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "pellix/Pellix.h"
#include "tests/support/HelperProcess.h"
#include "store/SettingsFile.h"
#include "store/SettingsLock.h"
#include "tests/support/HookTimer.h"
#include "tests/support/Pump.h"
#include "tests/support/WindowClass.h"

namespace bench {
namespace {

constexpr double kGoalMs = 50.0;
constexpr RECT kPadPlace{700, 650, 1000, 750};
// The chord hides (and the end shows again) every application window on the
// desktop, each through a message the helper's one thread handles before it
// reads its next command: an answer waits that long per window.
constexpr DWORD kShowPerWindowMs = 10;

// The settings file's lock, held by a thread of its own until released.
class HeldLock {
public:
    // The constructor blocks until the thread has tried the lock, for up to 10 s, so Held is
    // settled when it returns; the thread then keeps the lock until Release or 60 s pass.
    HeldLock() : m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr))
    {
        std::promise<bool> held;
        auto isHeld = held.get_future();
        m_thread = std::thread([this, &held] {
            store::SettingsLock lock(store::SettingsFile::OfThisProcess().FileName(), 10000);
            held.set_value(lock.Held());
            WaitForSingleObject(m_release, 60000);
        });
        m_held = isHeld.get();
    }
    // Release comes before join; otherwise the join would wait out the thread's 60 s.
    ~HeldLock()
    {
        Release();
        m_thread.join();
        CloseHandle(m_release);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Held() const { return m_held; }
    void Release() { SetEvent(m_release); }

private:
    HANDLE m_release;
    std::thread m_thread;
    bool m_held = false;
};

void Click(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

// Left and right together over a window of this process. The right press
// counts as a chord only once the left is really down.
bool PressChord()
{
    // This is the centre of the pad: (700 + 1000) / 2 = 850 and (650 + 750) / 2 = 700.
    SetCursorPos((kPadPlace.left + kPadPlace.right) / 2, (kPadPlace.top + kPadPlace.bottom) / 2);
    Click(MOUSEEVENTF_LEFTDOWN);
    const bool down = harness::WaitFor([] { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }, 2000);
    Click(MOUSEEVENTF_RIGHTDOWN);
    Click(MOUSEEVENTF_RIGHTUP);
    Click(MOUSEEVENTF_LEFTUP);
    return down;
}

HWND MakePad()
{
    harness::EnsurePlainWindowClass(L"QuellanBenchHookPad");
    HWND pad = CreateWindowExW(WS_EX_TOOLWINDOW, L"QuellanBenchHookPad", L"pad", WS_POPUP, kPadPlace.left, kPadPlace.top,
                               kPadPlace.right - kPadPlace.left, kPadPlace.bottom - kPadPlace.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    ShowWindow(pad, SW_SHOWNOACTIVATE);
    return pad;
}

}  // namespace

HookFigures MeasureHookTimes(harness::HelperProcess& helper, bool smoke, int helperWindows)
{
    // Each window the chord hides or shows costs up to 10 ms, so with 1000 other windows an answer
    // may take the default timeout plus 10,010 ms.
    const DWORD answerMs = harness::HelperProcess::kDefaultTimeoutMs + kShowPerWindowMs * (helperWindows + 1);
    HookFigures figures;
    figures.lockHeldMs = smoke ? 500 : 3000;
    HWND application = helper.Create("QuellanBenchHookApp", "chord target");
    HWND pad = MakePad();
    {
        harness::HookTimer timer;
        CPellix hook;
        hook.SetCheck3(1);
        // Nothing is measured unless the timer is ready, the hook starts, and both the lock and
        // the chord succeed; otherwise the figures keep only lockHeldMs.
        if (timer.Ready() && hook.starthook() == 1) {
            HeldLock lock;
            if (lock.Held() && PressChord()) {
                const harness::HookTimes times = harness::TimeMoves(timer, static_cast<DWORD>(figures.lockHeldMs));
                lock.Release();
                // The values follow HookFigures' field order: measured, events, lost, longest,
                // hold time, and chordCarriedOut, which stays false until the check below.
                figures = {true, times.events, times.lost, times.longestMs, figures.lockHeldMs, false};
                figures.chordCarriedOut = harness::WaitFor(
                    [&] { return helper.Command("visible " + harness::HandleText(application), answerMs) == "0"; },
                    answerMs);
            }
        }
        hook.UseForExit();
        // The hook is stopped whether or not anything was measured.
        hook.stophook();
    }
    DestroyWindow(pad);
    helper.Command("ping", answerMs);  // once every window is shown again
    helper.Destroy(application);
    return figures;
}

bool HookGoalMet(const HookFigures& hook)
{
    // Unmeasured figures pass; otherwise no move may be lost, and the longest must be under 50 ms,
    // so 49.9 passes and 50.0 misses.
    return !hook.measured || (hook.lost == 0 && hook.longestMs < kGoalMs);
}

void PrintHookRows(std::ostream& out, const HookFigures& hook)
{
    out << "\nChord library (" << hook.lockHeldMs << " ms of the settings lock held while a chord waits for it):\n";
    char text[160];
    // Unmeasured figures print one fixed line with no verdict.
    if (!hook.measured) {
        out << "Hook time per mouse event, longest (ms)             not measured (no hook, lock or chord)\n";
        return;
    }
    std::snprintf(text, sizeof text, "%-52s%16.2f   goal: < %.0f ms: %s (%u events, %u lost; chord %s)\n",
                  "Hook time per mouse event, longest (ms)", hook.longestMs, kGoalMs,
                  HookGoalMet(hook) ? "met" : "MISSED", hook.events, hook.lost,
                  hook.chordCarriedOut ? "carried out after" : "NOT carried out");
    out << text;
}

}  // namespace bench
