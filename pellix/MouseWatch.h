// The mouse hook, resident on a thread of its own. It only watches: it
// recognises the chord and hands it to the window of the thread that does
// the work, hands a right press on to the program while it asks for them,
// without waiting for either, and returns. It never touches a file, asks about a process,
// reads the desktop's windows or waits on a lock, so every mouse event of
// the session passes it at once whatever the chord's work waits for.
#pragma once

#include <windows.h>

#include <atomic>

#include "pellix/ChordDetector.h"
#include "pellix/LoopThread.h"
#include "pellix/RightClickGate.h"
#include "pellix/ScopedHook.h"

namespace pellix {

// Where right presses go while the program asks for them (no target: none
// goes), and the gate of their releases.
struct RightClickHandOff {
    RightClickGate gate;
    std::atomic<HWND> target{nullptr};
    std::atomic<UINT> message{0};
};

// Sends the right button's release again, marked so the hook lets it pass.
void SendRightRelease();

class MouseWatch final : public LoopThread::Resident {
public:
    // Made on the thread it watches from; `detector` is used on it only. A
    // chord is sent to `target` as `message` with the switches that were on
    // when it was pressed.
    MouseWatch(HINSTANCE module, ChordDetector& detector, const std::atomic<unsigned>& actions, HWND target,
               UINT message, RightClickHandOff& rightClicks);
    ~MouseWatch() override;
    MouseWatch(const MouseWatch&) = delete;
    MouseWatch& operator=(const MouseWatch&) = delete;

    bool Ready() const { return static_cast<bool>(m_hook); }

private:
    static LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM info);
    // True when the event is kept from the windows.
    bool OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event);
    void HandOnRightPress(const MSLLHOOKSTRUCT& event);

    ChordDetector& m_detector;
    const std::atomic<unsigned>& m_actions;
    HWND m_target;
    UINT m_message;
    RightClickHandOff& m_rightClicks;
    ScopedHook m_hook;
};

}  // namespace pellix
