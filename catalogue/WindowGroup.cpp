#include "catalogue/WindowGroup.h"

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"

#include <vector>

bool StoreGroupWindows(const CHandleArray& windows)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return true;
    std::vector<HiddenWindowRecord> records;
    for (int i = 0; i < windows.GetCount(); ++i) {
        if (auto record = CHiddenWindowJournal::Identify(windows[i]))
            records.push_back(std::move(*record));
    }
    if (records.empty() && app->GetProfileSection(kGroupWindowsSection).empty())
        return true;
    const std::wstring block = FormatHiddenWindowSection(records);
    return app->WriteProfileSection(kGroupWindowsSection, records.empty() ? nullptr : block.c_str()) != FALSE;
}

void LoadGroupWindows(CHandleArray& windows)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (const HiddenWindowRecord& record : ParseHiddenWindowSection(app->GetProfileSection(kGroupWindowsSection))) {
        if (HWND hwnd = CHiddenWindowJournal::FindAgain(record))
            windows.Add(hwnd);
    }
}
