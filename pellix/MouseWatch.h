// The mouse hook, resident on a thread of its own. It only watches: it
// recognises the chord and hands it to the window of the thread that does
// the work, without waiting for it, and returns. It never touches a file, asks about a process,
// reads the desktop's windows or waits on a lock, so every mouse event of
// the session passes it at once whatever the chord's work waits for.
#pragma once

#include <windows.h>

#include <atomic>

#include "pellix/ChordDetector.h"
#include "pellix/LoopThread.h"
#include "pellix/ScopedHook.h"

namespace pellix {

class MouseWatch final : public LoopThread::Resident {
public:
    // Made on the thread it watches from; `detector` is used on it only. A
    // chord is sent to `target` as `message` with the switches that were on
    // when it was pressed.
    MouseWatch(HINSTANCE module, ChordDetector& detector, const std::atomic<unsigned>& actions, HWND target,
               UINT message);
    ~MouseWatch() override;
    MouseWatch(const MouseWatch&) = delete;
    MouseWatch& operator=(const MouseWatch&) = delete;

    bool Ready() const { return static_cast<bool>(m_hook); }

private:
    static LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM info);
    void OnMouse(WPARAM message);

    ChordDetector& m_detector;
    const std::atomic<unsigned>& m_actions;
    HWND m_target;
    UINT m_message;
    ScopedHook m_hook;
};

}  // namespace pellix
