// One Quellan at a time: a second start shows the running program's dialog
// and ends, so there is never a second mouse hook or a second writer of the
// settings file.
#pragma once
#include "framework/Afx.h"

class CSingleInstance {
public:
    CSingleInstance();
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Whether this process is the one that runs.
    bool IsFirst() const { return m_first; }
    // For the first: tells later starts which process runs.
    void Publish();
    // For a later start: the running program's dialog, waited for (it may
    // have started a moment ago); null when none showed in time.
    HWND RunningDialog(DWORD timeoutMs) const;
    // Asks the running program to show its dialog and bring it to the front;
    // false when there was none to ask.
    bool ShowRunning(DWORD timeoutMs) const;

private:
    HANDLE m_mutex = nullptr;
    HANDLE m_mapping = nullptr;
    bool m_first = false;
};
