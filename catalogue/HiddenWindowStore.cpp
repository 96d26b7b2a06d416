/*
 * Keeps the settings file's hidden-windows section in step with g_hiddenWindows, and fills that
 * array back from the section at start-up. A window is known by its handle, process id, process
 * start time and class, gathered by Identify. g_hiddenIdentities holds what each listed window was
 * when it was hidden, so a handle later reused by another window is told apart. SaveHiddenWindows
 * merges this run's windows with other runs' records whose windows are still hidden, and writes
 * only when the result differs. RestoreHiddenWindows appends recorded windows that are still
 * hidden and still the same window; one ProcessStarts per pass shares start times among a
 * process's windows.
 */
#include "catalogue/HiddenWindowStore.h"

#include "catalogue/Catalogue.h"
#include "framework/WinApp.h"

#include <map>
#include <set>
#include <vector>

namespace {

// Who each window of g_hiddenWindows was when it was hidden.
std::map<HWND, HiddenWindowRecord> g_hiddenIdentities;

// The record keeps only 32 bits; for example 0xFFFF1234 becomes 0xFFFFFFFFFFFF1234 on a 64-bit
// build, not 0x00000000FFFF1234.
HWND WindowOf(std::uint32_t handle)
{
    // Window handles are 32-bit values, sign-extended.
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle)));
}

std::uint32_t HandleValue(HWND hwnd)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

std::uint64_t ProcessStart(DWORD processId)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return 0;
    FILETIME created{}, exited{}, kernel{}, user{};
    const BOOL ok = ::GetProcessTimes(process, &created, &exited, &kernel, &user);
    ::CloseHandle(process);
    // The two FILETIME halves are joined into one 64-bit count; the result is 0 when the process
    // cannot be opened or its times cannot be read.
    return ok ? (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime : 0;
}

// Start times by process id, looked up once for one pass over many windows.
class ProcessStarts {
public:
    std::uint64_t Of(DWORD processId)
    {
        const auto known = m_starts.find(processId);
        if (known != m_starts.end())
            return known->second;
        // A failed lookup is cached as 0 as well, so that process is not opened again during this
        // pass.
        return m_starts[processId] = ProcessStart(processId);
    }

private:
    std::map<DWORD, std::uint64_t> m_starts;
};

std::optional<HiddenWindowRecord> Identify(HWND hwnd, ProcessStarts& starts)
{
    if (!hwnd || !::IsWindow(hwnd))
        return std::nullopt;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hwnd, &processId);
    wchar_t className[kLongestClassName + 1] = {};
    const int length = ::GetClassNameW(hwnd, className, static_cast<int>(kLongestClassName + 1));
    // A window whose process id or class name cannot be read is treated as gone.
    if (processId == 0 || length <= 0)
        return std::nullopt;
    return HiddenWindowRecord{HandleValue(hwnd), processId, starts.Of(processId),
                              std::wstring(className, static_cast<size_t>(length))};
}

// The same window as the record says, and hidden.
bool StillHidden(const HiddenWindowRecord& record, ProcessStarts& starts)
{
    HWND hwnd = WindowOf(record.handle);
    const auto now = Identify(hwnd, starts);
    // All four fields must match, so a reused handle, or a new process that got the same id, fails
    // this test.
    return now && *now == record && !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

std::vector<HiddenWindowRecord> RecordedWindows(CWinApp& app)
{
    return ParseHiddenWindowSection(app.GetProfileSection(kHiddenWindowsSection));
}

// The windows of g_hiddenWindows that are still the ones hidden, once each.
std::vector<HiddenWindowRecord> OwnRecords(ProcessStarts& starts)
{
    std::map<HWND, HiddenWindowRecord> kept;
    std::vector<HiddenWindowRecord> records;
    for (int i = 0; i < g_hiddenWindows.GetCount(); ++i) {
        HWND hwnd = g_hiddenWindows[i];
        // A handle listed twice yields one record, at its first place.
        if (kept.count(hwnd))
            continue;
        const auto now = Identify(hwnd, starts);
        if (!now)
            continue;
        const auto known = g_hiddenIdentities.find(hwnd);
        // A window with no stored identity, such as one just hidden, is taken as it is now.
        const HiddenWindowRecord& record = known == g_hiddenIdentities.end() ? *now : known->second;
        if (record != *now)
            continue;  // closed, and its handle given to another window
        kept.emplace(hwnd, record);
        records.push_back(record);
    }
    // Replacing the map forgets windows that left the array, closed, or whose handle now names
    // another window.
    g_hiddenIdentities = std::move(kept);
    return records;
}

}  // namespace

std::optional<HiddenWindowRecord> IdentifyWindow(HWND hwnd)
{
    ProcessStarts starts;
    return Identify(hwnd, starts);
}

void SaveHiddenWindows()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    ProcessStarts starts;
    std::vector<HiddenWindowRecord> records = OwnRecords(starts);
    const std::vector<HiddenWindowRecord> recorded = RecordedWindows(*app);
    std::set<std::uint32_t> own;
    for (const auto& record : records)
        own.insert(record.handle);
    // Another run's record is kept while its window is the same and still hidden; a record whose
    // handle is also ours is skipped, so our record comes first and wins.
    for (const auto& record : recorded) {
        if (!own.count(record.handle) && StillHidden(record, starts))
            records.push_back(record);
    }
    // Same records in the same order means nothing is written.
    if (records == recorded)
        return;
    // With no records left, null is passed instead of a formatted block.
    app->WriteProfileSection(kHiddenWindowsSection,
                             records.empty() ? nullptr : FormatHiddenWindowSection(records).c_str());
}

void RestoreHiddenWindows()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    ProcessStarts starts;
    std::set<HWND> listed;
    for (int i = 0; i < g_hiddenWindows.GetCount(); ++i)
        listed.insert(g_hiddenWindows[i]);
    for (const auto& record : RecordedWindows(*app)) {
        HWND hwnd = WindowOf(record.handle);
        // listed also gains each added window, so a handle recorded twice is added only once.
        if (listed.count(hwnd) || !StillHidden(record, starts))
            continue;
        g_hiddenWindows.Add(hwnd);
        g_hiddenIdentities[hwnd] = record;
        listed.insert(hwnd);
    }
}
