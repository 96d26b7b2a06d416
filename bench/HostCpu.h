// Processor time of another process. Under Wine 8, GetProcessTimes on
// another process's handle answers the calling process's own times
// (measured: the benchmark's own figure to the tick, while the host's count
// for the other process read a twentieth of it), so there the host's own
// count is read: the scheduler's time of each thread of the host process
// that runs it (Z:\proc\<pid>\task\*\schedstat).
#pragma once

#include <windows.h>

namespace bench {

class HostCpu {
public:
    // The host process running the newest program of this image name in
    // this Wine prefix; none on Windows, or when none is found.
    explicit HostCpu(const wchar_t* imageName);
    bool Found() const { return m_hostPid != 0; }
    // User and kernel time so far (ms), or -1.
    double Ms() const;

private:
    unsigned long m_hostPid = 0;
};

}  // namespace bench
