#include "catalogue/WindowGroup.h"

#include "catalogue/Catalogue.h"
#include "catalogue/GroupRecords.h"
#include "catalogue/HiddenWindowStore.h"

CRecordArray<GroupRecord> g_groupRecords;

namespace {
int LastIndexOf(const CHandleArray& windows, HWND hwnd)
{
    for (int i = windows.GetCount() - 1; i >= 0; --i)
        if (windows[i] == hwnd) return i;
    return -1;
}
}  // namespace

void HideWindowGroup(const CHandleArray& group, CHandleArray& hidden)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        HWND hwnd = group[i];
        // The same test as the visible list's admission.
        if (!::IsWindow(hwnd) || !(::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE)) continue;
        ::ShowWindow(hwnd, SW_HIDE);
        g_hiddenWindows.Add(hwnd);
        hidden.Add(hwnd);
    }
    SaveHiddenWindows();
}

void RevealWindowGroup(CHandleArray& hidden)
{
    for (int i = 0; i < hidden.GetCount(); ++i) {
        HWND hwnd = hidden[i];
        // A closed window's handle may already name another window.
        if (!::IsWindow(hwnd)) continue;
        int entry = LastIndexOf(g_hiddenWindows, hwnd);
        if (entry >= 0) RevealHiddenWindow(entry);
    }
    hidden.RemoveAll();
}
