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

bool CWindowCatalogue::RecordHidden(const std::vector<HiddenGroup>& groups)
{
    const OwnedWindows ownedBefore = m_owned;
    const std::uint64_t now = ::GetTickCount64();
    for (const HiddenGroup& group : groups) {
        m_hiddenWindows.Add(group.owner);
        m_hiddenAt[group.owner] = now;
        std::vector<HWND>& owned = m_owned[group.owner];
        owned.insert(owned.end(), group.owned.begin(), group.owned.end());
        if (owned.empty()) m_owned.erase(group.owner);
    }
    if (m_journal.Save(m_hiddenWindows, m_owned)) return true;
    for (size_t i = 0; i < groups.size(); ++i) m_hiddenWindows.RemoveAt(m_hiddenWindows.GetCount() - 1);
    m_owned = ownedBefore;
    SaveJournal();
    return false;
}

// Recorded first, asked then: a window must never be hidden without a record
// to find it again. The system's refusal comes only with the asking, so a
// refused window is recorded for a moment; a run that ended in between
// leaves a record of a visible window, which no later run takes up.
std::vector<HWND> CWindowCatalogue::AskToHideRecorded(const std::vector<HiddenGroup>& groups)
{
    std::vector<HWND> asked, dropped;
    for (const HiddenGroup& group : groups) {
        if (m_asking.hide(group.owner) == AskAnswer::Refused) {
            // What it owns stays on screen with it, unasked.
            m_refused.push_back(group.owner);
            dropped.push_back(group.owner);
            dropped.insert(dropped.end(), group.owned.begin(), group.owned.end());
            continue;
        }
        asked.push_back(group.owner);
        for (HWND hwnd : group.owned) {
            if (m_asking.hide(hwnd) == AskAnswer::Refused) {
                m_refused.push_back(hwnd);
                dropped.push_back(hwnd);
            } else {
                NoteAskedToHide(hwnd);
            }
        }
    }
    if (!dropped.empty()) ForgetRefused(dropped);
    return asked;
}

// The entries just added, the last ones of each window.
void CWindowCatalogue::ForgetRefused(const std::vector<HWND>& refused)
{
    for (HWND hwnd : refused) {
        const int entry = LastIndexOf(m_hiddenWindows, hwnd);
        if (entry >= 0) m_hiddenWindows.RemoveAt(entry);
        for (auto& [owner, owned] : m_owned) std::erase(owned, hwnd);
    }
    std::erase_if(m_owned, [](const auto& entry) { return entry.second.empty(); });
    SaveJournal();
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
        const auto asked = HideWithOwned(windows);
        if (!asked) return {HideOutcome::NotRecorded};
        for (HWND hwnd : *asked) NoteAskedToHide(hwnd);
    }
    return {allNamed ? HideOutcome::Hidden : HideOutcome::NoEntry};
}

std::optional<std::vector<HWND>> CWindowCatalogue::HideWithOwned(const std::vector<HWND>& chosen)
{
    const std::vector<HiddenGroup> groups =
        GroupWithOwnedWindows(chosen, [this](HWND hwnd) { return Admits(hwnd); });
    if (!RecordHidden(groups)) return std::nullopt;
    return AskToHideRecorded(groups);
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
    std::vector<HWND> stay;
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
        RevealOwnedWith(hwnd, stay, shown);
        removed.push_back(index);
    }
    RemoveHiddenEntries(std::move(removed));
    for (HWND hwnd : stay) m_hiddenWindows.Add(hwnd);
    // The user brought them back: the rules leave them alone from now on.
    SaveJournal(shown);
    return allNamed;
}

// Even when the owner has closed: its own program may have kept them.
// Each shown one comes to the front, so the topmost comes last.
void CWindowCatalogue::RevealOwnedWith(HWND owner, std::vector<HWND>& stay, std::vector<HWND>& shown)
{
    const auto found = m_owned.find(owner);
    if (found == m_owned.end()) return;
    const std::vector<HWND> owned = std::move(found->second);
    m_owned.erase(found);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        if (!m_journal.IsStillTheOneHidden(*it)) continue;
        if (m_asking.reveal(*it) == AskAnswer::Refused) {
            // Listed on its own, as it can no longer go with its owner.
            m_refused.push_back(*it);
            stay.push_back(*it);
            continue;
        }
        NoteAskedToShow(*it);
        shown.push_back(*it);
    }
}

void CWindowCatalogue::RestoreHiddenWindows()
{
    m_journal.Restore(m_hiddenWindows, m_owned);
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
    const auto asked = HideWithOwned(windows);
    if (!asked) return {HideOutcome::NotRecorded};
    for (HWND hwnd : *asked) m_group.hidden.Add(hwnd);
    WaitUntilCarriedOut(*asked);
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
