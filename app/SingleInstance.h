// One Quellan at a time: a later start hands its command to the running
// program's background window, or waits its turn while a command runs in a
// process without one, so there is never a second mouse hook or a second
// writer of the settings file.
#pragma once
#include "framework/Afx.h"

class CSingleInstance {
public:
    // Opens the shared objects; this process runs only once it has its turn.
    CSingleInstance();
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // What a start found: its own turn to run, or a running program's
    // window to hand its command to; neither when the time ran out. `denied`: the shared
    // objects exist but refuse this process (a run with other rights made
    // them), so it neither runs nor reaches the other; known at once.
    struct Turn {
        bool here = false;
        HWND running = nullptr;
        bool denied = false;
    };
    // Waits until the program that runs ends (this process then runs) or
    // is ready for commands (it may have started a moment ago).
    Turn WaitTurn(DWORD timeoutMs);

    // Never takes the turn: the running program's window once one is ready,
    // or none when the time runs out or `starting` (a process started to
    // run) ends with none ready.
    HWND WaitRunning(DWORD timeoutMs, HANDLE starting) const;

    // For the one that runs: tells later starts which process it is.
    void Publish();

private:
    bool Take(DWORD waitMs);
    void WritePublished(DWORD processId) const;

    HANDLE m_mutex = nullptr;
    HANDLE m_mapping = nullptr;
    bool m_denied = false;
    bool m_owned = false;
    bool m_published = false;
};
