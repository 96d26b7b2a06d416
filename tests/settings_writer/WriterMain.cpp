// QuellanSettingsWriter.exe: hides and reveals windows of its own and saves a
// hot key, over and over, through the program's own catalogue and settings
// code, and records its windows as a chord's, through Pellix.dll's own journal
// code, until it is killed. Its flags and key are always saved equal, so a
// settings file that holds them unequal holds half of one Save.
#include "catalogue/HotKeyRules.h"
#include "catalogue/WindowCatalogue.h"
#include "framework/WinApp.h"
#include "pellix/ChordJournalFile.h"
#include "pellix/Desktop.h"

#include <array>
#include <vector>

namespace {

constexpr wchar_t kReadyEvent[] = L"Local\\QuellanSettingsWriter.Ready";

std::array<HWND, 3> CreateOwnWindows()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuellanSettingsWriterWindow";
    ::RegisterClassW(&wc);
    std::array<HWND, 3> windows{};
    for (int i = 0; i < 3; ++i)
        windows[i] = ::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"writer", WS_POPUP | WS_VISIBLE,
                                       -200 + i * 10, -200, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
    return windows;
}

int IndexOf(const CHandleArray& windows, HWND hwnd)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == hwnd) return i;
    return -1;
}

// One, two or three of the windows recorded as a chord's, or the record
// removed, in turns.
void RecordAsChord(const pellix::ChordJournalFile& journal, const std::array<HWND, 3>& windows, unsigned n)
{
    if (n % 4 == 0) {
        journal.RemoveRecordOf(pellix::ThisRun());
        return;
    }
    std::vector<pellix::WindowId> ids;
    for (unsigned i = 0; i < n % 4; ++i) ids.push_back(reinterpret_cast<pellix::WindowId>(windows[i]));
    journal.RecordBeforeHiding({pellix::ThisRun(), pellix::IdentifyWindows(ids)});
}

void Pump()
{
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CWinApp app;
    app.m_hInstance = instance;
    const std::array<HWND, 3> windows = CreateOwnWindows();
    CWindowCatalogue catalogue;
    const pellix::ChordJournalFile journal = pellix::ChordJournalFile::OfThisProcess();
    HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
    for (unsigned n = 1;; ++n) {
        const WORD value = static_cast<WORD>(n % 200 + 1);
        StoreHotKey(kOwnWindowSection, {value, value});
        catalogue.RebuildVisibleWindows();
        const int index = IndexOf(catalogue.VisibleWindows(), windows[n % windows.size()]);
        if (index >= 0) catalogue.HideVisibleWindow(index);
        if (catalogue.HiddenWindows().GetCount() > 2) catalogue.RevealHiddenWindow(0);
        RecordAsChord(journal, windows, n);
        Pump();
        if (n == 1) ::SetEvent(ready);
    }
}
