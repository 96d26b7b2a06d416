/*
 * Starts the program under test in its own folder, waits for its dialog, and answers questions
 * about it from outside: where its dialog and controls lie on screen, which window of its thread
 * has the focus, whether its process still runs and how it ended. The dialog is found by
 * enumerating top-level windows for a visible one of this process with the dialog class and the
 * expected title. The destructor first asks the dialog to close, then terminates whatever is left.
 */
#include "tests/e2e_program.h"

#include <string>

#include "tests/support/Paths.h"
#include "tests/support/Pump.h"

namespace e2e {
namespace {

constexpr DWORD kCloseMs = 5000;

struct Search {
    DWORD pid;
    const wchar_t* className;
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[64] = {}, title[256] = {};
    GetClassNameW(window, className, 64);
    GetWindowTextW(window, title, 256);
    if (pid == search.pid && IsWindowVisible(window) && std::wstring(className) == search.className &&
        std::wstring(title) == search.title) {
        search.found = window;
        // Returning FALSE stops EnumWindows at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

POINT CentreOf(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

QuellanProgram::QuellanProgram(const std::wstring& exePath)
{
    // The working directory is the executable's folder: everything before the last backslash or
    // slash of the path.
    const std::wstring path = exePath.empty() ? harness::BesideTestExe(L"Quellan.exe") : exePath;
    const std::wstring folder = path.substr(0, path.find_last_of(L"\\/"));
    std::wstring commandLine = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &info))
        return;
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    m_pid = info.dwProcessId;
    // The wait also ends if the process exits first, leaving m_dialog null, which StartProgram's
    // check turns into a fatal failure.
    harness::WaitFor([&] { return (m_dialog = FindOwnWindow(L"#32770", kDialogTitle)) != nullptr || !Running(); },
                     kStartMs);
}

QuellanProgram::~QuellanProgram()
{
    if (!m_process)
        return;
    if (Running() && m_dialog) {
        // As the system's close request would: windows the chord hid come back.
        PostMessageW(m_dialog, WM_CLOSE, 0, 0);
        harness::WaitForHandle(m_process, kCloseMs);
    }
    // Ended for good before the next test starts one: its hot keys and
    // windows go only with the process.
    if (Running() && TerminateProcess(m_process, 99)) harness::WaitForHandle(m_process, kCloseMs);
    CloseHandle(m_process);
}

RECT QuellanProgram::ControlOnScreen(int id) const
{
    RECT rect{};
    GetWindowRect(Control(id), &rect);
    return rect;
}

RECT QuellanProgram::DialogOnScreen() const
{
    RECT rect{};
    GetWindowRect(m_dialog, &rect);
    return rect;
}

GUITHREADINFO QuellanProgram::GuiState() const
{
    GUITHREADINFO state{};
    state.cbSize = sizeof state;
    GetGUIThreadInfo(GetWindowThreadProcessId(m_dialog, nullptr), &state);
    return state;
}

bool QuellanProgram::Running() const
{
    // A zero-timeout wait returns WAIT_TIMEOUT only while the process is still alive.
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> QuellanProgram::WaitForExit(DWORD timeoutMs) const
{
    // None when the process did not end within the timeout; otherwise its exit code, so a clean
    // exit reads 0.
    if (!m_process || harness::WaitForHandle(m_process, timeoutMs) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_process, &code);
    return code;
}

HWND QuellanProgram::FindOwnWindow(const wchar_t* className, const wchar_t* title) const
{
    Search search{m_pid, className, title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace e2e
