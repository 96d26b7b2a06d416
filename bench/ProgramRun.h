// Another program of the build started as a user starts it: how long until
// its window shows with its list filled, and how much processor time it
// takes while it sits idle; or a command of its command line, to its end.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "bench/HostCpu.h"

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
    // Its shown window, found at the start.
    HWND Window() const { return m_window; }
    // Kernel and user time of the process so far: the host's count under
    // Wine (see HostCpu.h), the system's on Windows.
    double CpuMs() const;

private:
    bool ShownAndFilled();

    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
    int m_listId = 0;
    double m_startUpMs = 0;
    std::unique_ptr<HostCpu> m_host;
};

// Runs `exe` (beside the benchmark) with `arguments` until it ends, its
// output thrown away: from just before CreateProcess to the process's end
// (ms). Throws when it does not start, does not end, or ends with another
// exit code than `expectedExit`.
double RunToEndMs(const std::wstring& exe, const std::wstring& arguments, DWORD expectedExit = 0);

}  // namespace bench
