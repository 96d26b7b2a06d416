// The library's one engine: watches the mouse while started, recognises the
// chord, and hides and shows windows by it. All of it runs on the thread that
// started it: the hook is called inside that thread's message loop and only
// posts to the engine's window, which does the work on the next dispatch.
#pragma once

#include <windows.h>

#include <memory>

#include "pellix/ChordDetector.h"
#include "pellix/HideLedger.h"
#include "pellix/MessageWindow.h"
#include "pellix/ScopedHook.h"

namespace pellix {

class ChordEngine final : public MessageSink {
public:
    ChordEngine() = default;
    ~ChordEngine();
    ChordEngine(const ChordEngine&) = delete;
    ChordEngine& operator=(const ChordEngine&) = delete;

    bool Start();
    bool Stop();
    void SetAction(Action action, bool on);
    // Shows again whatever the last hiding chord hid.
    void ShowHidden();

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Watch {
        explicit Watch(ChordEngine& engine);
        MessageWindow window;
        ScopedHook hook;
    };

    static LRESULT CALLBACK MouseHook(int code, WPARAM message, LPARAM info);
    void OnMouse(WPARAM message);
    void OnChord();

    std::unique_ptr<Watch> m_watch;
    ChordDetector m_detector;
    HideLedger m_ledger;
    unsigned m_actions = 0;
};

}  // namespace pellix
