// The programs /run started, each watched for its seconds: every top-level
// window the program or its family shows meanwhile is hidden as it shows,
// through the keeper like any hide (recorded in the journal first). The
// system's word of new windows names the windows; one reported before it
// shows (Wine reports only creation) is looked at again until it does or
// its watch ends. A /run's answer goes back with the first window hidden.
#pragma once
#include "resident/RunWatch.h"

#include <functional>
#include <memory>
#include <vector>

class CStartedHidden {
public:
    static constexpr UINT_PTR kTimerId = 8;
    static constexpr UINT kLookMs = 100;
    // Hides one window as a command would, with the command's answer.
    using Hider = std::function<CommandAnswer(HWND)>;

    explicit CStartedHidden(Hider hide) : m_hide(std::move(hide)) {}

    // The word of new windows is on before this starts the program.
    void Start(HWND window, const ProgramStart& start, std::unique_ptr<CLaterAnswer> later);
    // Every watch ends; their answers go back.
    void Stop();
    bool Active() const { return !m_watches.empty(); }
    // How many /run were taken in this run.
    int Taken() const { return m_taken; }

    void Note(HWND window);
    // The look, and the watches whose time is up end.
    void OnTimer();

private:
    void KeepTimer();

    Hider m_hide;
    HWND m_window = nullptr;
    std::vector<std::unique_ptr<CRunWatch>> m_watches;
    int m_taken = 0;
    bool m_timerOn = false;
};
