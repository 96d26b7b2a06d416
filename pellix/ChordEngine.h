// The library's one engine: watches the mouse while started, recognises the
// chord, and hides and shows windows by it.
//
// The mouse is watched on a thread of the engine's own, so no click of the
// user ever waits for the thread that drives the library. The hook only
// posts to the engine's window on that thread, which does the work on the
// next dispatch. Every window a chord hides is written to the settings file
// first, so that a start after a crash or a kill shows it again.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "pellix/ChordDetector.h"
#include "pellix/HideLedger.h"
#include "pellix/LoopThread.h"
#include "pellix/MessageWindow.h"

namespace pellix {

class ChordEngine final : public MessageSink {
public:
    ChordEngine() = default;
    ~ChordEngine();
    ChordEngine(const ChordEngine&) = delete;
    ChordEngine& operator=(const ChordEngine&) = delete;

    // First shows again what a run that has gone left hidden.
    bool Start();
    bool Stop();
    void SetAction(Action action, bool on);
    // Shows again whatever the last hiding chord hid.
    void ShowHidden();

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Watch;

    static LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM info);
    void OnMouse(WPARAM message);
    void OnChord();
    void HideChosenWindows();
    void ShowHiddenLocked();

    std::unique_ptr<LoopThread> m_thread;
    // The watch thread's own: its window, and what the hook has seen.
    HWND m_window = nullptr;
    ChordDetector m_detector;

    std::atomic<unsigned> m_actions{0};
    std::mutex m_lock;  // the ledger, and the settings file's record of it
    HideLedger m_ledger;
};

}  // namespace pellix
