#include "catalogue/RuleExemptions.h"

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"
#include "store/SettingsFile.h"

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
    return record.handle ? CHiddenWindowJournal::FindAgain(record) == hwnd : ::IsWindow(hwnd) != FALSE;
}

}  // namespace

void CRuleExemptions::Load()
{
    m_windows.clear();
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const std::vector<HiddenWindowRecord> recorded =
        ParseHiddenWindowSection(app->GetProfileSection(kRuleExemptionsSection));
    for (const HiddenWindowRecord& record : recorded)
        if (HWND hwnd = CHiddenWindowJournal::FindAgain(record)) m_windows.emplace(hwnd, record);
    if (m_windows.size() != recorded.size()) Save();
}

void CRuleExemptions::Add(HWND hwnd)
{
    const auto record = CHiddenWindowJournal::Identify(hwnd);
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
    app->ChangeProfile([&](const std::wstring& copy) {
        if (ParseHiddenWindowSection(store::SettingsFile::ReadSectionOf(copy, kRuleExemptionsSection)) == records)
            return store::SettingsFile::Edit::Skip;
        return store::SettingsFile::WriteSectionOf(
            copy, kRuleExemptionsSection, records.empty() ? nullptr : FormatHiddenWindowSection(records).c_str());
    });
}
