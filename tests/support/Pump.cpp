#include "tests/support/Pump.h"

namespace harness {
namespace {

// Answers false when WM_QUIT was seen (and posted again for the caller's loop).
bool DispatchPending()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}

DWORD Remaining(ULONGLONG deadline)
{
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

}  // namespace

void PumpMessages(DWORD ms)
{
    PumpMessages(ms, [] { return false; });
}

bool PumpMessages(DWORD timeoutMs, const std::function<bool()>& done)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (!DispatchPending())
            return done();
        if (done())
            return true;
        const DWORD left = Remaining(deadline);
        if (left == 0)
            return false;
        // Wake at least every 10 ms: `done` may watch another process.
        MsgWaitForMultipleObjectsEx(0, nullptr, left < 10 ? left : 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs)
{
    return PumpMessages(timeoutMs, done);
}

DWORD WaitForHandle(HANDLE handle, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        const DWORD left = Remaining(deadline);
        const DWORD woke = MsgWaitForMultipleObjectsEx(1, &handle, left, QS_SENDMESSAGE, 0);
        if (woke != WAIT_OBJECT_0 + 1)
            return woke == WAIT_OBJECT_0 ? WAIT_OBJECT_0 : WaitForSingleObject(handle, 0);
        // Peeking runs the sent messages; nothing posted is removed.
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace harness
