// The library's one engine: watches the mouse while started, recognises the
// chord, and hides and shows windows by it.
//
// Two threads of the engine's own: the mouse is watched on one (MouseWatch),
// which only recognises the chord and posts it to the other, the worker,
// where everything else runs: reading the desktop's windows, the settings
// file under its lock, hiding and showing. So no mouse event ever waits for
// the chord's work, and no click of the user waits for the thread that
// drives the library. Every window a chord hides is written to the settings
// file first, so that a start after a crash or a kill shows it again.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

#include "pellix/ChordDetector.h"
#include "pellix/ChordJournalFile.h"
#include "pellix/HideLedger.h"
#include "pellix/LoopThread.h"
#include "pellix/MessageWindow.h"
#include "pellix/MouseWatch.h"

namespace pellix {

class ChordEngine final : public MessageSink {
public:
    ChordEngine();
    ~ChordEngine();
    ChordEngine(const ChordEngine&) = delete;
    ChordEngine& operator=(const ChordEngine&) = delete;

    // First shows again what a run that has gone left hidden.
    bool Start();
    bool Stop();
    void SetAction(Action action, bool on);
    // Shows again whatever the last hiding chord hid; returns once done.
    void ShowHidden();
    // When the windows the chord keeps hidden were hidden; 0 for none.
    unsigned long long HiddenSince() const { return m_hiddenSince.load(); }
    // Right presses posted to `target` while it is set; see CPellix.
    void WatchRightClicks(HWND target, UINT message);
    void AnswerRightClick(std::uint32_t click, bool keep);

    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    class Desk;

    bool StartWorker();
    void OnChord(unsigned actions);
    void HideChosenWindows(unsigned actions);
    void ShowHiddenWindows();

    // The watch thread's own, while it runs: what the hook has seen. It stays
    // across a stop: each press checks it against the real buttons.
    ChordDetector m_detector;
    std::unique_ptr<LoopThread> m_watch;

    // The worker's own; the ledger and the journal are used on it only.
    std::unique_ptr<LoopThread> m_worker;
    HWND m_workerWindow = nullptr;
    HideLedger m_ledger;
    ChordJournalFile m_journal;

    // Set by the worker, read by the program's thread.
    std::atomic<unsigned long long> m_hiddenSince{0};
    // Read by the hook when a chord is pressed.
    std::atomic<unsigned> m_actions{0};
    // Read by the hook at each right press and release; stays across a stop.
    RightClickHandOff m_rightClicks;
};

}  // namespace pellix
