#include "bench/ProgramRun.h"

#include <commctrl.h>

#include <stdexcept>
#include <vector>

#include "bench/Stopwatch.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace bench {
namespace {

constexpr DWORD kStartLimitMs = 60000;

BOOL CALLBACK FindShownWindow(HWND window, LPARAM found)
{
    if (!(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

double FileTimeMs(const FILETIME& time)
{
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
           10000.0;
}

}  // namespace

ProgramRun::ProgramRun(const std::wstring& exe, int listId) : m_listId(listId)
{
    std::wstring command = L"\"" + harness::BesideTestExe(exe) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const Stopwatch watch;
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, harness::TestExeDir().c_str(),
                          &startup, &m_process))
        throw std::runtime_error("could not start " + harness::ToUtf8(exe));
    // Idle once its dialog's loop waits; then look, and poll if it was not yet shown.
    ::WaitForInputIdle(m_process.hProcess, kStartLimitMs);
    while (!ShownAndFilled()) {
        if (watch.ElapsedMs() > kStartLimitMs) throw std::runtime_error(harness::ToUtf8(exe) + " never showed its list");
        ::Sleep(1);
    }
    m_startUpMs = watch.ElapsedMs();
}

ProgramRun::~ProgramRun()
{
    if (m_window) ::PostMessageW(m_window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0) ::TerminateProcess(m_process.hProcess, 1);
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

// Only the program's main thread's windows are looked at: a look through
// every window on the desktop would take the processor from the program
// being timed, and the more so the more windows there are.
bool ProgramRun::ShownAndFilled()
{
    HWND found = nullptr;
    ::EnumThreadWindows(m_process.dwThreadId, &FindShownWindow, reinterpret_cast<LPARAM>(&found));
    if (!found) return false;
    m_window = found;
    HWND list = ::GetDlgItem(m_window, m_listId);
    return list && ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0;
}

double ProgramRun::CpuMs() const
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(m_process.hProcess, &created, &exited, &kernel, &user)) return -1;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

}  // namespace bench
