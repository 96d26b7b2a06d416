#include "catalogue/HiddenWindowJournal.h"

#include "catalogue/RuleExemptions.h"
#include "framework/WinApp.h"
#include "store/SettingsFile.h"

#include <set>
#include <vector>

namespace {

using Edit = store::SettingsFile::Edit;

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
        return m_starts[processId] = ProcessStart(processId);
    }

private:
    std::map<DWORD, std::uint64_t> m_starts;
};

std::optional<HiddenWindowRecord> IdentifyWith(HWND hwnd, ProcessStarts& starts)
{
    if (!hwnd || !::IsWindow(hwnd))
        return std::nullopt;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(hwnd, &processId);
    wchar_t className[kLongestClassName + 1] = {};
    const int length = ::GetClassNameW(hwnd, className, static_cast<int>(kLongestClassName + 1));
    if (processId == 0 || length <= 0)
        return std::nullopt;
    return HiddenWindowRecord{HandleValue(hwnd), processId, starts.Of(processId),
                              std::wstring(className, static_cast<size_t>(length))};
}

// The same window as the record says, and hidden.
bool StillHidden(const HiddenWindowRecord& record, ProcessStarts& starts)
{
    HWND hwnd = WindowOf(record.handle);
    const auto now = IdentifyWith(hwnd, starts);
    return now && *now == record && !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

std::vector<HiddenWindowRecord> RecordedWindows(CWinApp& app)
{
    return ParseHiddenWindowSection(app.GetProfileSection(kHiddenWindowsSection));
}

// The windows of `hidden` that are still the ones hidden, once each, with
// who they were; `identities` is what was known of them before.
std::vector<HiddenWindowRecord> OwnRecords(const CHandleArray& hidden, std::map<HWND, HiddenWindowRecord>& identities,
                                           ProcessStarts& starts)
{
    std::map<HWND, HiddenWindowRecord> kept;
    std::vector<HiddenWindowRecord> records;
    for (int i = 0; i < hidden.GetCount(); ++i) {
        HWND hwnd = hidden[i];
        if (kept.count(hwnd))
            continue;
        const auto now = IdentifyWith(hwnd, starts);
        if (!now)
            continue;
        const auto known = identities.find(hwnd);
        const HiddenWindowRecord& record = known == identities.end() ? *now : known->second;
        if (record != *now)
            continue;  // closed, and its handle given to another window
        kept.emplace(hwnd, record);
        records.push_back(record);
    }
    identities = std::move(kept);
    return records;
}

// `own` followed by the records of other runs whose windows are still
// hidden, unless they are ours or we released them.
std::vector<HiddenWindowRecord> WithOtherRuns(const std::vector<HiddenWindowRecord>& own,
                                              const std::vector<HiddenWindowRecord>& recorded,
                                              const std::set<std::uint32_t>& released, ProcessStarts& starts)
{
    std::set<std::uint32_t> ours;
    for (const auto& record : own)
        ours.insert(record.handle);
    std::vector<HiddenWindowRecord> records = own;
    for (const auto& record : recorded) {
        if (!ours.count(record.handle) && !released.count(record.handle) && StillHidden(record, starts))
            records.push_back(record);
    }
    return records;
}

}  // namespace

std::optional<HiddenWindowRecord> CHiddenWindowJournal::Identify(HWND hwnd)
{
    ProcessStarts starts;
    return IdentifyWith(hwnd, starts);
}

HWND CHiddenWindowJournal::FindAgain(const HiddenWindowRecord& record)
{
    HWND hwnd = WindowOf(record.handle);
    const auto now = Identify(hwnd);
    return now && *now == record ? hwnd : nullptr;
}

bool CHiddenWindowJournal::IsStillTheOneHidden(HWND hwnd) const
{
    const auto known = m_identities.find(hwnd);
    const auto now = Identify(hwnd);
    return known != m_identities.end() && now && *now == known->second;
}

bool CHiddenWindowJournal::Save(const CHandleArray& hidden, const std::vector<HWND>& revealed)
{
    ProcessStarts starts;
    // Who they were is forgotten below, once they have left the array.
    std::vector<HiddenWindowRecord> exempt;
    for (HWND hwnd : revealed)
        if (const auto known = m_identities.find(hwnd); known != m_identities.end())
            exempt.push_back(known->second);
    // Ours no longer: revealed, or closed. Their records are dropped even
    // while the window is still hidden (a reveal is carried out by the
    // window's own thread, maybe later).
    std::set<std::uint32_t> released;
    for (const auto& [hwnd, record] : m_identities)
        released.insert(record.handle);
    const std::vector<HiddenWindowRecord> own = OwnRecords(hidden, m_identities, starts);
    for (const auto& record : own)
        released.erase(record.handle);
    CWinApp* app = AfxGetApp();
    if (!app)
        return true;
    // The other runs' records are read from the copy under the file's lock:
    // one that another run recorded a moment ago is kept.
    return app->ChangeProfile([&](const std::wstring& copy) {
        const std::vector<HiddenWindowRecord> recorded =
            ParseHiddenWindowSection(store::SettingsFile::ReadSectionOf(copy, kHiddenWindowsSection));
        const std::vector<HiddenWindowRecord> records = WithOtherRuns(own, recorded, released, starts);
        const Edit journal = records == recorded ? Edit::Skip
                                                 : store::SettingsFile::WriteSectionOf(
                                                       copy, kHiddenWindowsSection,
                                                       records.empty() ? nullptr : FormatHiddenWindowSection(records).c_str());
        if (journal == Edit::Fail || exempt.empty())
            return journal;
        const Edit exemptions = KeepRuleExemptions(copy, exempt);
        return exemptions == Edit::Skip ? journal : exemptions;
    }) != FALSE;
}

void CHiddenWindowJournal::Restore(CHandleArray& hidden)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    ProcessStarts starts;
    std::set<HWND> listed;
    for (int i = 0; i < hidden.GetCount(); ++i)
        listed.insert(hidden[i]);
    for (const auto& record : RecordedWindows(*app)) {
        HWND hwnd = WindowOf(record.handle);
        if (listed.count(hwnd) || !StillHidden(record, starts))
            continue;
        hidden.Add(hwnd);
        m_identities[hwnd] = record;
        listed.insert(hwnd);
    }
}
