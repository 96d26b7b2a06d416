#include "catalogue/WindowCatalogue.h"

#include "catalogue/WindowShow.h"

#include <algorithm>
#include <functional>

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

void CWindowCatalogue::NoteAskedToHide(HWND hwnd)
{
    Forget(m_asked.shown, hwnd);
    m_asked.hidden.push_back(hwnd);
}

void CWindowCatalogue::NoteAskedToShow(HWND hwnd)
{
    Forget(m_asked.hidden, hwnd);
    Forget(m_asked.shown, hwnd);
    m_asked.shown.push_back(hwnd);
}

HideOutcome CWindowCatalogue::HideVisibleWindows(std::span<const int> visibleIndices)
{
    std::vector<HWND> windows;
    bool allNamed = true;
    for (int index : visibleIndices) {
        if (!m_visibleWindows.IsIndex(index)) {
            allNamed = false;
            break;
        }
        windows.push_back(m_visibleWindows[index]);
    }
    if (!windows.empty()) {
        if (!RecordHidden(windows)) return {HideOutcome::NotRecorded};
        AskToHide(windows);
        for (HWND hwnd : windows) NoteAskedToHide(hwnd);
    }
    return {allNamed ? HideOutcome::Hidden : HideOutcome::NoEntry};
}

// Each index once: an entry removed shifts the ones behind it down.
void CWindowCatalogue::RemoveHiddenEntries(std::vector<int> indices)
{
    std::sort(indices.begin(), indices.end(), std::greater<int>());
    for (int index : indices) m_hiddenWindows.RemoveAt(index);
}

bool CWindowCatalogue::RevealHiddenWindows(std::span<const int> hiddenIndices)
{
    std::vector<bool> taken(static_cast<size_t>(m_hiddenWindows.GetCount()));
    std::vector<int> entries;
    bool allNamed = true;
    for (int index : hiddenIndices) {
        if (!m_hiddenWindows.IsIndex(index)) {
            allNamed = false;
            break;
        }
        if (taken[static_cast<size_t>(index)]) continue;
        taken[static_cast<size_t>(index)] = true;
        entries.push_back(index);
    }
    if (entries.empty()) return allNamed;
    // Asked before the write: the journal forgets who a window was once it
    // is no longer in the array.
    std::vector<HWND> same;
    for (int index : entries)
        if (m_journal.IsStillTheOneHidden(m_hiddenWindows[index])) same.push_back(m_hiddenWindows[index]);
    RemoveHiddenEntries(entries);
    m_journal.Save(m_hiddenWindows);
    for (HWND hwnd : same) {
        AskToReveal(hwnd);
        NoteAskedToShow(hwnd);
    }
    return allNamed;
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

// The latest entry of each window that is not yet taken: as if they were
// revealed one after another.
void CWindowCatalogue::RevealGroup()
{
    std::vector<bool> taken(static_cast<size_t>(m_hiddenWindows.GetCount()));
    std::vector<int> entries;
    for (int i = 0; i < m_group.hidden.GetCount(); ++i) {
        HWND hwnd = m_group.hidden[i];
        // A closed window's handle may already name another window.
        if (!::IsWindow(hwnd)) continue;
        for (int entry = m_hiddenWindows.GetCount() - 1; entry >= 0; --entry) {
            if (m_hiddenWindows[entry] != hwnd || taken[static_cast<size_t>(entry)]) continue;
            taken[static_cast<size_t>(entry)] = true;
            entries.push_back(entry);
            break;
        }
    }
    RevealHiddenWindows(entries);
    m_group.hidden.RemoveAll();
}
