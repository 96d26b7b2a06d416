/*
 * Starts a /run program and follows its process family, so that the windows the family shows can
 * be found. Start builds the command line, launches the program and keeps its process handle for
 * the watch. Note admits a reported window whose process is of the family, first refreshing the
 * family from a system snapshot when it is not. TakeShown gives back the waiting windows that now
 * show, as their top owner where that shows and is of the family. Every process handle the watch
 * opens stays open until the watch is destroyed.
 */
#include "resident/RunWatch.h"

#include <tlhelp32.h>

#include <algorithm>

namespace {

// Creation time as one 64-bit FILETIME count; 0 when there is no handle or the query fails, which
// the family reads as unknown.
std::uint64_t CreatedAt(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!process || !::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

std::uint64_t CreatedAt(std::uint32_t processId)
{
    // Limited query rights are enough for GetProcessTimes.
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    const std::uint64_t created = CreatedAt(process);
    if (process) ::CloseHandle(process);
    return created;
}

std::vector<ProcessEntry> ProcessSnapshot()
{
    std::vector<ProcessEntry> processes;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    // A failed snapshot gives an empty list, so Extend takes in no one.
    if (snapshot == INVALID_HANDLE_VALUE) return processes;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
        processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    ::CloseHandle(snapshot);
    return processes;
}

std::wstring SystemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Without system text the reason reads, for example, "error 5".
    std::wstring reason = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) ::LocalFree(text);
    // The system text ends in a line break, which would split the one-line failure.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' '))
        reason.pop_back();
    return reason;
}

DWORD ProcessOf(HWND window)
{
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    return processId;
}

}  // namespace

std::unique_ptr<CRunWatch> CRunWatch::Start(const ProgramStart& start, std::unique_ptr<CLaterAnswer>& later,
                                            std::wstring& failure)
{
    std::wstring line = ProgramCommandLine(start.program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles either: Wine would otherwise hand on the ones this
    // process has, and whoever reads this start's output would wait for the
    // started program's end.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started{};
    // Nothing of Quellan's is handed on: no handles, no console of its own.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        // `later` stays with the caller, who gives the failure as the answer.
        failure = L"Quellan could not start " + start.program[0] + L": " + SystemReason(::GetLastError()) + L"\n";
        return nullptr;
    }
    ::CloseHandle(started.hThread);
    return std::unique_ptr<CRunWatch>(new CRunWatch(start, started.hProcess, started.dwProcessId, std::move(later)));
}

CRunWatch::CRunWatch(const ProgramStart& start, HANDLE process, DWORD processId, std::unique_ptr<CLaterAnswer> later)
    : m_program(start.program[0]),
      m_seconds(start.waitSeconds),
      m_family(processId, CreatedAt(process)),
      m_deadline(::GetTickCount64(), start.waitSeconds),
      m_held{process},
      m_later(std::move(later))
{
}

CRunWatch::~CRunWatch()
{
    for (HANDLE process : m_held) ::CloseHandle(process);
}

// A window of an unknown process may be of a process started since the
// family was last looked at.
void CRunWatch::ExtendFamily()
{
    const std::vector<ProcessEntry> processes = ProcessSnapshot();
    // SYNCHRONIZE alone is asked: the handle is kept only so the id stays taken.
    for (std::uint32_t id : m_family.Extend(processes, [](std::uint32_t id) { return CreatedAt(id); }))
        if (HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, id)) m_held.push_back(process);
}

bool CRunWatch::OfFamily(HWND window) const
{
    return m_family.Has(ProcessOf(window));
}

void CRunWatch::Note(HWND window)
{
    if (std::find(m_waiting.begin(), m_waiting.end(), window) != m_waiting.end()) return;
    if (!OfFamily(window)) ExtendFamily();
    // Checked again, since the extension may just have taken the window's process in.
    if (OfFamily(window)) m_waiting.push_back(window);
}

std::vector<HWND> CRunWatch::TakeShown()
{
    std::vector<HWND> shown;
    std::erase_if(m_waiting, [&](HWND window) {
        // Destroyed windows leave; ones not yet visible wait for the next look.
        if (!::IsWindow(window)) return true;
        if (!::IsWindowVisible(window)) return false;
        // Its owner takes it along, as any hide does.
        HWND top = ::GetAncestor(window, GA_ROOTOWNER);
        // Two windows with one top owner give that owner once, so it is hidden once.
        if (!top || !::IsWindowVisible(top) || !OfFamily(top)) top = window;
        if (std::find(shown.begin(), shown.end(), top) == shown.end()) shown.push_back(top);
        return true;
    });
    return shown;
}

void CRunWatch::AnswerNoWindow()
{
    // For example, m_seconds 1 gives "within 1 second." and 5 gives "within 5 seconds.".
    m_later->Give({kExitNoMatch, L"No window of " + m_program + L" appeared within " + std::to_wstring(m_seconds) +
                                     (m_seconds == 1 ? L" second.\n" : L" seconds.\n")});
}
