/*
 * Keeps the group's windows in the settings file across runs: each window is stored as the record
 * the hidden-window journal makes of it, and found again from that record on load. Storing edits
 * the profile's copy under its lock.
 */
#include "catalogue/WindowGroup.h"

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"
#include "store/SettingsFile.h"

#include <vector>

bool StoreGroupWindows(const CHandleArray& windows)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return true;
    std::vector<HiddenWindowRecord> records;
    for (int i = 0; i < windows.GetCount(); ++i) {
        // Windows the journal cannot identify are left out of the stored section.
        if (auto record = CHiddenWindowJournal::Identify(windows[i]))
            records.push_back(std::move(*record));
    }
    // Whether there is a section to remove is seen in the copy, under the lock.
    return app->ChangeProfile([&](const std::wstring& copy) {
        if (records.empty() && store::SettingsFile::ReadSectionOf(copy, kGroupWindowsSection).empty())
            return store::SettingsFile::Edit::Skip;
        return store::SettingsFile::WriteSectionOf(
            copy, kGroupWindowsSection, records.empty() ? nullptr : FormatHiddenWindowSection(records).c_str());
    }) != FALSE;
}

void LoadGroupWindows(CHandleArray& windows)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (const HiddenWindowRecord& record : ParseHiddenWindowSection(app->GetProfileSection(kGroupWindowsSection))) {
        // Records whose window no longer exists are skipped; the rest keep their stored order.
        if (HWND hwnd = CHiddenWindowJournal::FindAgain(record))
            windows.Add(hwnd);
    }
}
