// Another program of the build started as a user starts it: how long until
// its window shows with its list filled, and how much processor time it
// takes while it sits idle.
#pragma once

#include <windows.h>

#include <string>

namespace bench {

class ProgramRun {
public:
    // Starts `exe` (beside the benchmark) and waits until a visible top-level
    // window of it holds the list `listId` with at least one row.
    ProgramRun(const std::wstring& exe, int listId);
    // Closes the window and waits for the process to end.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // From just before CreateProcess to the list seen filled.
    double StartUpMs() const { return m_startUpMs; }
    // Kernel and user time of the process so far.
    double CpuMs() const;

private:
    bool ShownAndFilled();

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
    int m_listId = 0;
    double m_startUpMs = 0;
};

}  // namespace bench
