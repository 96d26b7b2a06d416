#include "bench/ProgramRun.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>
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
    // Polled from the start, the same for every program: waiting for input
    // idle first would end at different points (a program whose thread waits
    // during its set-up is idle before it shows, another only once painted).
    while (!ShownAndFilled()) {
        if (watch.ElapsedMs() > kStartLimitMs) throw std::runtime_error(harness::ToUtf8(exe) + " never showed its list");
        ::Sleep(1);
    }
    m_startUpMs = watch.ElapsedMs();
    const size_t slash = exe.find_last_of(L"\\/");
    m_host = std::make_unique<HostCpu>((slash == std::wstring::npos ? exe : exe.substr(slash + 1)).c_str());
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

double RunToEndMs(const std::wstring& exe, const std::wstring& arguments, DWORD expectedExit)
{
    std::wstring command = L"\"" + harness::BesideTestExe(exe) + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // A program started without an output would write to this one's console.
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                               nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    const Stopwatch watch;
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          harness::TestExeDir().c_str(), &startup, &process);
    if (nul != INVALID_HANDLE_VALUE) ::CloseHandle(nul);
    if (!started) throw std::runtime_error("could not start " + harness::ToUtf8(exe));
    // Sent messages are answered meanwhile; the dialog's posted ones (its
    // refresh timer) wait.
    const DWORD waited = harness::WaitForHandle(process.hProcess, kStartLimitMs);
    const double ms = watch.ElapsedMs();
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0) ::TerminateProcess(process.hProcess, 1);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (waited != WAIT_OBJECT_0) throw std::runtime_error(harness::ToUtf8(exe + L" " + arguments) + " did not end");
    if (exitCode != expectedExit)
        throw std::runtime_error(harness::ToUtf8(exe + L" " + arguments) + " ended with " + std::to_string(exitCode));
    return ms;
}

double ProgramRun::CpuMs() const
{
    if (m_host && m_host->Found()) return m_host->Ms();
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(m_process.hProcess, &created, &exited, &kernel, &user)) return -1;
    return FileTimeMs(kernel) + FileTimeMs(user);
}

}  // namespace bench
