#include "catalogue/WindowCatalogue.h"

#include "catalogue/WindowShow.h"

namespace {

bool HasVisibleStyle(HWND hwnd)
{
    return (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

int LastIndexOf(const CHandleArray& windows, HWND hwnd)
{
    for (int i = windows.GetCount() - 1; i >= 0; --i)
        if (windows[i] == hwnd) return i;
    return -1;
}

void Forget(std::vector<HWND>& windows, HWND hwnd)
{
    std::erase(windows, hwnd);
}

}  // namespace

BOOL CALLBACK CWindowCatalogue::EnumVisibleWindowsProc(HWND hwnd, LPARAM catalogue)
{
    if (HasVisibleStyle(hwnd)) reinterpret_cast<CWindowCatalogue*>(catalogue)->m_visibleWindows.Add(hwnd);
    return TRUE;
}

void CWindowCatalogue::RebuildVisibleWindows()
{
    m_visibleWindows.RemoveAll();
    ::EnumWindows(&EnumVisibleWindowsProc, reinterpret_cast<LPARAM>(this));
    ListAsAsked();
}

// Other programs carry out a hide or show when they get to it; the lists
// show at once what was asked, and the rebuild after this one what they did.
void CWindowCatalogue::ListAsAsked()
{
    for (HWND hwnd : m_asked.hidden)
        for (int i = LastIndexOf(m_visibleWindows, hwnd); i >= 0; i = LastIndexOf(m_visibleWindows, hwnd))
            m_visibleWindows.RemoveAt(i);
    // The window shown last comes to the front last, so it is in front.
    for (HWND hwnd : m_asked.shown)
        if (::IsWindow(hwnd) && LastIndexOf(m_visibleWindows, hwnd) < 0) m_visibleWindows.InsertAt(0, hwnd);
    m_asked = {};
}

void CWindowCatalogue::WaitForAsked() const
{
    std::vector<HWND> windows = m_asked.hidden;
    windows.insert(windows.end(), m_asked.shown.begin(), m_asked.shown.end());
    WaitUntilCarriedOut(windows);
}

bool CWindowCatalogue::RecordHidden(const std::vector<HWND>& windows)
{
    for (HWND hwnd : windows) m_hiddenWindows.Add(hwnd);
    if (m_journal.Save(m_hiddenWindows)) return true;
    for (size_t i = 0; i < windows.size(); ++i) m_hiddenWindows.RemoveAt(m_hiddenWindows.GetCount() - 1);
    m_journal.Save(m_hiddenWindows);
    return false;
}

HideOutcome CWindowCatalogue::HideVisibleWindow(int visibleIndex)
{
    if (!m_visibleWindows.IsIndex(visibleIndex)) return {HideOutcome::NoEntry};
    HWND hwnd = m_visibleWindows[visibleIndex];
    if (!RecordHidden({hwnd})) return {HideOutcome::NotRecorded};
    AskToHide({hwnd});
    Forget(m_asked.shown, hwnd);
    m_asked.hidden.push_back(hwnd);
    return {HideOutcome::Hidden};
}

bool CWindowCatalogue::RevealHiddenWindow(int hiddenIndex)
{
    if (!m_hiddenWindows.IsIndex(hiddenIndex)) return false;
    HWND hwnd = m_hiddenWindows[hiddenIndex];
    const bool same = m_journal.IsStillTheOneHidden(hwnd);
    m_hiddenWindows.RemoveAt(hiddenIndex);
    m_journal.Save(m_hiddenWindows);
    if (same) {
        AskToReveal(hwnd);
        Forget(m_asked.hidden, hwnd);
        Forget(m_asked.shown, hwnd);
        m_asked.shown.push_back(hwnd);
    }
    return true;
}

void CWindowCatalogue::RestoreHiddenWindows()
{
    m_journal.Restore(m_hiddenWindows);
}

void CWindowCatalogue::SaveGroup(std::span<const int> visibleIndices)
{
    m_group.windows.RemoveAll();
    m_group.records.RemoveAll();
    for (int index : visibleIndices) {
        if (!m_visibleWindows.IsIndex(index)) break;
        m_group.windows.Add(m_visibleWindows[index]);
    }
    m_group.records.SetSize(m_group.windows.GetCount());
}

bool CWindowCatalogue::StoreGroup() const
{
    return StoreGroupWindows(m_group.windows);
}

void CWindowCatalogue::RestoreGroup()
{
    m_group.windows.RemoveAll();
    LoadGroupWindows(m_group.windows);
    m_group.records.RemoveAll();
    m_group.records.SetSize(m_group.windows.GetCount());
}

void CWindowCatalogue::AddToGroup(HWND hwnd)
{
    m_group.windows.Add(hwnd);
}

HideOutcome CWindowCatalogue::ToggleGroup()
{
    if (m_group.hidden.IsEmpty()) return HideGroup();
    RevealGroup();
    return {HideOutcome::Hidden};
}

HideOutcome CWindowCatalogue::HideGroup()
{
    std::vector<HWND> windows;
    for (int i = 0; i < m_group.windows.GetCount(); ++i) {
        HWND hwnd = m_group.windows[i];
        // The same test as the visible list's admission.
        if (::IsWindow(hwnd) && HasVisibleStyle(hwnd)) windows.push_back(hwnd);
    }
    if (!RecordHidden(windows)) return {HideOutcome::NotRecorded};
    for (HWND hwnd : windows) m_group.hidden.Add(hwnd);
    HideWithoutWaiting(windows);
    return {HideOutcome::Hidden};
}

void CWindowCatalogue::RevealGroup()
{
    for (int i = 0; i < m_group.hidden.GetCount(); ++i) {
        HWND hwnd = m_group.hidden[i];
        // A closed window's handle may already name another window.
        if (!::IsWindow(hwnd)) continue;
        const int entry = LastIndexOf(m_hiddenWindows, hwnd);
        if (entry >= 0) RevealHiddenWindow(entry);
    }
    m_group.hidden.RemoveAll();
}
