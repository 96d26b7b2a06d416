/*
 * Holds the revealed windows in memory keyed by handle and mirrors those with an identity record
 * into the RevealedWindows section. Every write runs KeepRuleExemptions inside ChangeProfile,
 * merging with what the file already holds so that entries another process added survive. Load,
 * Add and ForgetClosed save only when the file's content would change.
 */
#include "catalogue/RuleExemptions.h"

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"
#include "store/SettingsFile.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<HiddenWindowRecord> RecordsOf(const std::map<HWND, HiddenWindowRecord>& windows)
{
    std::vector<HiddenWindowRecord> records;
    for (const auto& [hwnd, record] : windows)
        if (record.handle) records.push_back(record);
    return records;
}

// Still the window revealed: a closed window's handle may name another by now.
bool StillThere(HWND hwnd, const HiddenWindowRecord& record)
{
    // Without a record, IsWindow is the only test left.
    return record.handle ? CHiddenWindowJournal::FindAgain(record) == hwnd : ::IsWindow(hwnd) != FALSE;
}

}  // namespace

store::SettingsFile::Edit KeepRuleExemptions(const std::wstring& copy, const std::vector<HiddenWindowRecord>& adding)
{
    const std::vector<HiddenWindowRecord> recorded =
        ParseHiddenWindowSection(store::SettingsFile::ReadSectionOf(copy, kRuleExemptionsSection));
    std::vector<HiddenWindowRecord> records;
    for (const HiddenWindowRecord& record : recorded)
        if (CHiddenWindowJournal::FindAgain(record)) records.push_back(record);
    for (const HiddenWindowRecord& record : adding)
        if (std::find(records.begin(), records.end(), record) == records.end()) records.push_back(record);
    // Unchanged content returns Skip, so the file is not rewritten; an empty list is written as
    // null rather than as empty section text.
    if (records == recorded) return store::SettingsFile::Edit::Skip;
    return store::SettingsFile::WriteSectionOf(
        copy, kRuleExemptionsSection, records.empty() ? nullptr : FormatHiddenWindowSection(records).c_str());
}

void CRuleExemptions::Load()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const std::vector<HiddenWindowRecord> recorded =
        ParseHiddenWindowSection(app->GetProfileSection(kRuleExemptionsSection));
    size_t found = 0;
    for (const HiddenWindowRecord& record : recorded) {
        HWND hwnd = CHiddenWindowJournal::FindAgain(record);
        if (!hwnd) continue;
        ++found;
        m_windows.emplace(hwnd, record);
    }
    // Saving what was found removes the records of windows that are gone.
    if (found != recorded.size()) Save();
}

void CRuleExemptions::Add(HWND hwnd)
{
    const auto record = CHiddenWindowJournal::Identify(hwnd);
    // A handle already present has its record replaced.
    m_windows[hwnd] = record ? *record : HiddenWindowRecord{};
    if (record) Save();
}

void CRuleExemptions::ForgetClosed()
{
    const size_t before = m_windows.size();
    std::erase_if(m_windows, [](const auto& entry) { return !StillThere(entry.first, entry.second); });
    if (m_windows.size() != before) Save();
}

void CRuleExemptions::Save() const
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const std::vector<HiddenWindowRecord> records = RecordsOf(m_windows);
    app->ChangeProfile([&](const std::wstring& copy) { return KeepRuleExemptions(copy, records); });
}
