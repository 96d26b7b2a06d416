#include "catalogue/HiddenWindowJournal.h"

#include "catalogue/RuleExemptions.h"
#include "framework/WinApp.h"
#include "store/OwnedWindowRecord.h"
#include "store/SettingsFile.h"

#include <set>
#include <vector>

namespace {

using store::OwnedWindowRecord;
using Identities = std::map<HWND, HiddenWindowRecord>;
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
    return now && store::SameWindow(record, *now) && !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE);
}

// Who `hwnd` was when first kept, while it is still that window; it joins
// `kept` then. None when it has gone, or its handle names another window.
std::optional<HiddenWindowRecord> KeepIdentity(HWND hwnd, const Identities& identities,
                                               Identities& kept, ProcessStarts& starts)
{
    if (kept.count(hwnd))
        return std::nullopt;
    const auto now = IdentifyWith(hwnd, starts);
    if (!now)
        return std::nullopt;
    const auto known = identities.find(hwnd);
    const HiddenWindowRecord& record = known == identities.end() ? *now : known->second;
    if (!store::SameWindow(record, *now))
        return std::nullopt;  // closed, and its handle given to another window
    kept.emplace(hwnd, record);
    return record;
}

// The windows of `hidden` that are still the ones hidden, once each, with
// who they were; `identities` is what was known of them before.
std::vector<HiddenWindowRecord> OwnRecords(const CHandleArray& hidden, Identities& identities,
                                           ProcessStarts& starts)
{
    Identities kept;
    std::vector<HiddenWindowRecord> records;
    for (int i = 0; i < hidden.GetCount(); ++i)
        if (const auto record = KeepIdentity(hidden[i], identities, kept, starts))
            records.push_back(*record);
    identities = std::move(kept);
    return records;
}

// The windows hidden with the owners of `own`, likewise.
std::vector<OwnedWindowRecord> OwnOwnedRecords(const std::vector<HiddenWindowRecord>& own, const OwnedWindows& owned,
                                               Identities& identities, ProcessStarts& starts)
{
    Identities kept;
    std::vector<OwnedWindowRecord> records;
    for (const auto& owner : own) {
        const auto windows = owned.find(WindowOf(owner.handle));
        if (windows == owned.end())
            continue;
        for (HWND hwnd : windows->second)
            if (const auto record = KeepIdentity(hwnd, identities, kept, starts))
                records.push_back({*record, owner.handle});
    }
    identities = std::move(kept);
    return records;
}

std::set<std::uint32_t> HandlesOf(const Identities& identities)
{
    std::set<std::uint32_t> handles;
    for (const auto& [hwnd, record] : identities)
        handles.insert(record.handle);
    return handles;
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

// Likewise for the windows hidden with other runs' windows.
std::vector<OwnedWindowRecord> WithOtherRunsOwned(const std::vector<OwnedWindowRecord>& own,
                                                  const std::vector<OwnedWindowRecord>& recorded,
                                                  const std::set<std::uint32_t>& released, ProcessStarts& starts)
{
    std::set<std::uint32_t> ours;
    for (const auto& record : own)
        ours.insert(record.window.handle);
    std::vector<OwnedWindowRecord> records = own;
    for (const auto& record : recorded) {
        if (!ours.count(record.window.handle) && !released.count(record.window.handle) &&
            StillHidden(record.window, starts))
            records.push_back(record);
    }
    return records;
}

const HiddenWindowRecord* KnownAs(const Identities& identities, HWND hwnd)
{
    const auto known = identities.find(hwnd);
    return known == identities.end() ? nullptr : &known->second;
}

// A window whose owner is listed goes with it again; one whose owner is
// gone or shown is listed on its own, so that it is not lost.
void RestoreOwned(const std::vector<OwnedWindowRecord>& records, CHandleArray& hidden, OwnedWindows& owned,
                  Identities& identities, Identities& ownedIdentities, ProcessStarts& starts)
{
    std::set<HWND> listed;
    for (int i = 0; i < hidden.GetCount(); ++i)
        listed.insert(hidden[i]);
    for (const auto& record : records) {
        HWND hwnd = WindowOf(record.window.handle);
        HWND owner = WindowOf(record.owner);
        if (listed.count(hwnd) || ownedIdentities.count(hwnd) || !StillHidden(record.window, starts))
            continue;
        if (identities.count(owner)) {
            owned[owner].push_back(hwnd);
            ownedIdentities[hwnd] = record.window;
            continue;
        }
        hidden.Add(hwnd);
        identities[hwnd] = record.window;
        listed.insert(hwnd);
    }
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
    return now && store::SameWindow(record, *now) ? hwnd : nullptr;
}

bool CHiddenWindowJournal::IsStillTheOneHidden(HWND hwnd) const
{
    const auto* known = KnownAs(m_identities, hwnd);
    if (!known)
        known = KnownAs(m_ownedIdentities, hwnd);
    const auto now = Identify(hwnd);
    return known && now && store::SameWindow(*known, *now);
}

bool CHiddenWindowJournal::Save(const CHandleArray& hidden, const OwnedWindows& owned,
                                const std::vector<HWND>& revealed)
{
    ProcessStarts starts;
    // Who they were is forgotten below, once they have left the array.
    std::vector<HiddenWindowRecord> exempt;
    for (HWND hwnd : revealed)
        if (const auto* known = KnownAs(m_identities, hwnd))
            exempt.push_back(*known);
        else if (const auto* ownedKnown = KnownAs(m_ownedIdentities, hwnd))
            exempt.push_back(*ownedKnown);
    // Ours no longer: revealed, or closed. Their records are dropped even
    // while the window is still hidden (a reveal is carried out by the
    // window's own thread, maybe later).
    std::set<std::uint32_t> released = HandlesOf(m_identities);
    const std::set<std::uint32_t> ownedBefore = HandlesOf(m_ownedIdentities);
    released.insert(ownedBefore.begin(), ownedBefore.end());
    const std::vector<HiddenWindowRecord> own = OwnRecords(hidden, m_identities, starts);
    const std::vector<OwnedWindowRecord> ownOwned = OwnOwnedRecords(own, owned, m_ownedIdentities, starts);
    for (const auto& record : own)
        released.erase(record.handle);
    for (const auto& record : ownOwned)
        released.erase(record.window.handle);
    CWinApp* app = AfxGetApp();
    if (!app)
        return true;
    // The other runs' records are read from the copy under the file's lock:
    // one that another run recorded a moment ago is kept.
    return app->ChangeProfile([&](const std::wstring& copy) {
        const std::wstring section = store::SettingsFile::ReadSectionOf(copy, kHiddenWindowsSection);
        const std::vector<HiddenWindowRecord> recorded = ParseHiddenWindowSection(section);
        const std::vector<OwnedWindowRecord> recordedOwned = store::ParseOwnedWindowLines(section);
        const std::vector<HiddenWindowRecord> records = WithOtherRuns(own, recorded, released, starts);
        const std::vector<OwnedWindowRecord> ownedRecords =
            WithOtherRunsOwned(ownOwned, recordedOwned, released, starts);
        const bool empty = records.empty() && ownedRecords.empty();
        const Edit journal =
            records == recorded && ownedRecords == recordedOwned
                ? Edit::Skip
                : store::SettingsFile::WriteSectionOf(
                      copy, kHiddenWindowsSection,
                      empty ? nullptr
                            : store::FormatWindowSection(records, store::FormatOwnedWindowLines(ownedRecords)).c_str());
        if (journal == Edit::Fail || exempt.empty())
            return journal;
        const Edit exemptions = KeepRuleExemptions(copy, exempt);
        return exemptions == Edit::Skip ? journal : exemptions;
    }) != FALSE;
}

void CHiddenWindowJournal::Restore(CHandleArray& hidden, OwnedWindows& owned)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    ProcessStarts starts;
    std::set<HWND> listed;
    for (int i = 0; i < hidden.GetCount(); ++i)
        listed.insert(hidden[i]);
    const std::wstring section = app->GetProfileSection(kHiddenWindowsSection);
    for (const auto& record : ParseHiddenWindowSection(section)) {
        HWND hwnd = WindowOf(record.handle);
        if (listed.count(hwnd) || !StillHidden(record, starts))
            continue;
        hidden.Add(hwnd);
        m_identities[hwnd] = record;
        listed.insert(hwnd);
    }
    RestoreOwned(store::ParseOwnedWindowLines(section), hidden, owned, m_identities, m_ownedIdentities, starts);
}
