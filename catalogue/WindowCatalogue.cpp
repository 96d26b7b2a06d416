#include "catalogue/WindowCatalogue.h"

#include "catalogue/WindowShow.h"

#include <algorithm>
#include <functional>
#include <utility>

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

// The visible style alone is not enough: the system keeps some such windows
// out of sight, and hiding one would change nothing on screen.
bool CWindowCatalogue::Admits(HWND hwnd) const
{
    return HasVisibleStyle(hwnd) && !m_asking.isCloaked(hwnd);
}

BOOL CALLBACK CWindowCatalogue::EnumVisibleWindowsProc(HWND hwnd, LPARAM catalogue)
{
    auto* self = reinterpret_cast<CWindowCatalogue*>(catalogue);
    if (self->Admits(hwnd)) self->m_visibleWindows.Add(hwnd);
    return TRUE;
}

void CWindowCatalogue::RebuildVisibleWindows()
{
    m_visibleWindows.RemoveAll();
    // The same windows in the same order as EnumWindows, which under Wine
    // asks the wineserver once more for each window whether it still exists
    // (a third of an idle refresh); one closed meanwhile fails the style test.
    ::EnumDesktopWindows(nullptr, &EnumVisibleWindowsProc, reinterpret_cast<LPARAM>(this));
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

// Recorded first, asked then: a window must never be hidden without a record
// to find it again. The system's refusal comes only with the asking, so a
// refused window is recorded for a moment; a run that ended in between
// leaves a record of a visible window, which no later run takes up.
std::vector<HWND> CWindowCatalogue::AskToHideRecorded(const std::vector<HWND>& windows)
{
    std::vector<HWND> asked;
    for (HWND hwnd : windows) {
        if (m_asking.hide(hwnd) == AskAnswer::Refused)
            m_refused.push_back(hwnd);
        else
            asked.push_back(hwnd);
    }
    if (m_refused.empty()) return asked;
    // The entries just added, the last ones of each window.
    for (HWND hwnd : m_refused) m_hiddenWindows.RemoveAt(LastIndexOf(m_hiddenWindows, hwnd));
    m_journal.Save(m_hiddenWindows);
    return asked;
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
    m_refused.clear();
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
        for (HWND hwnd : AskToHideRecorded(windows)) NoteAskedToHide(hwnd);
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
    m_refused.clear();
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
    // is no longer in the array, and an entry whose window the system
    // refuses to show stays in both.
    std::vector<int> removed;
    std::vector<HWND> shown;
    for (int index : entries) {
        const HWND hwnd = m_hiddenWindows[index];
        if (m_journal.IsStillTheOneHidden(hwnd)) {
            if (m_asking.reveal(hwnd) == AskAnswer::Refused) {
                m_refused.push_back(hwnd);
                continue;
            }
            NoteAskedToShow(hwnd);
            shown.push_back(hwnd);
        }
        removed.push_back(index);
    }
    RemoveHiddenEntries(std::move(removed));
    // The user brought them back: the rules leave them alone from now on.
    m_journal.Save(m_hiddenWindows, shown);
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
    m_refused.clear();
    std::vector<HWND> windows;
    for (int i = 0; i < m_group.windows.GetCount(); ++i) {
        HWND hwnd = m_group.windows[i];
        // The same test as the visible list's admission.
        if (::IsWindow(hwnd) && Admits(hwnd)) windows.push_back(hwnd);
    }
    if (!RecordHidden(windows)) return {HideOutcome::NotRecorded};
    const std::vector<HWND> asked = AskToHideRecorded(windows);
    for (HWND hwnd : asked) m_group.hidden.Add(hwnd);
    WaitUntilCarriedOut(asked);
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
