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

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindShownWindow(HWND window, LPARAM search)
{
    auto* s = reinterpret_cast<Search*>(search);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    if (pid != s->pid || !(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    s->found = window;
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

bool ProgramRun::ShownAndFilled()
{
    Search search{m_process.dwProcessId, nullptr};
    ::EnumWindows(&FindShownWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return false;
    m_window = search.found;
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
