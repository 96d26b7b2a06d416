// The window catalogue: the desktop's visible top-level windows and the ones
// this program has hidden, each entry found again by its index ("Pos"); the
// journal that keeps the hidden ones recoverable; the hot key's window group.
// The dialog owns one; nothing of it is program-wide.
#pragma once
#include "catalogue/HiddenWindowJournal.h"
#include "catalogue/OwnedWindowsOf.h"
#include "catalogue/WindowAsking.h"
#include "catalogue/WindowGroup.h"
#include "framework/Afx.h"
#include "framework/HandleArray.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

// What became of a request to hide windows.
struct HideOutcome {
    enum Kind { Hidden, NoEntry, NotRecorded } kind;
    explicit operator bool() const { return kind == Hidden; }
};

class CWindowCatalogue {
public:
    explicit CWindowCatalogue(WindowAsking asking = WindowAsking::System()) : m_asking(std::move(asking)) {}
    CWindowCatalogue(const CWindowCatalogue&) = delete;
    CWindowCatalogue& operator=(const CWindowCatalogue&) = delete;

    const CHandleArray& VisibleWindows() const { return m_visibleWindows; }
    const CHandleArray& HiddenWindows() const { return m_hiddenWindows; }
    // When this run hid the window (GetTickCount64's count); 0 for one an
    // earlier run hid, or none.
    std::uint64_t HiddenAt(HWND hwnd) const
    {
        const auto at = m_hiddenAt.find(hwnd);
        return at == m_hiddenAt.end() ? 0 : at->second;
    }
    // The visible windows each hidden window took with it (the ones it owns),
    // which its row stands for.
    const OwnedWindows& HiddenWithOwners() const { return m_owned; }
    const CWindowGroup& Group() const { return m_group; }
    // The windows the system did not let this program hide or show at the
    // latest Hide, Reveal or group press (a program running with higher
    // rights owns them); none of them is recorded or listed as hidden for it.
    const std::vector<HWND>& Refused() const { return m_refused; }

    // The visible array anew: every top-level window with the visible style,
    // in the system's order, but none the system keeps out of sight
    // (cloaked). The windows Hide and Reveal asked about since
    // the last rebuild count as their own programs will soon make them:
    // hidden ones are left out, shown ones come first.
    void RebuildVisibleWindows();
    // Hides the windows of these visible entries, in order, up to the first
    // index naming no entry (NoEntry then; the ones before it are hidden),
    // each with the visible windows it owns: those are not listed as hidden
    // on their own, and one chosen too goes with its owner.
    // All are recorded in the journal first, in one write of the settings
    // file: when that fails none is hidden. Each joins the end of the hidden
    // array; the windows' own programs are asked to hide them and not waited
    // for. One the system refuses is taken out of the array again and the
    // journal written once more. The visible array changes only at the next
    // rebuild.
    HideOutcome HideVisibleWindows(std::span<const int> visibleIndices);
    HideOutcome HideVisibleWindow(int visibleIndex) { return HideVisibleWindows({&visibleIndex, 1}); }
    // Removes these hidden entries (indices into the array as it stands at
    // the call; one named twice is removed once), in order up to the first
    // index naming no entry, with one write of the journal; asks each
    // window's own program to show it again as it was when hidden
    // (maximised, or restored from minimised) and in front, unless the window
    // is no longer the one hidden; then the windows hidden with it, the
    // lowest first, so they stand above it in the order they had. An entry
    // whose window the system refuses to show stays, with them. The windows
    // shown are exempt from the rules from then on, recorded in the same
    // write. False when an index named no entry.
    bool RevealHiddenWindows(std::span<const int> hiddenIndices);
    bool RevealHiddenWindow(int hiddenIndex) { return RevealHiddenWindows({&hiddenIndex, 1}); }
    // Waits, a second at most, until the programs asked by Hide and Reveal
    // since the last rebuild have carried it out.
    void WaitForAsked() const;
    // What an earlier run hid and never revealed joins the hidden array.
    void RestoreHiddenWindows();

    // The group Save: the windows of the visible entries, in order, up to the
    // first index naming no entry; the group that was is forgotten (but not
    // what its last press hid).
    void SaveGroup(std::span<const int> visibleIndices);
    // Keeps the group in the settings file for the next run; false when the
    // file refused it.
    bool StoreGroup() const;
    // At start-up: the group kept by an earlier run, its windows that are
    // still the same windows.
    void RestoreGroup();
    void AddToGroup(HWND hwnd);
    // A press hides the group; the next one brings back exactly what it hid.
    // A group saved in between takes its turn after that: hidden windows are
    // never forgotten.
    HideOutcome ToggleGroup();
    // Hides every window of the group that still exists and is visible; each
    // joins the end of the hidden array and of the group's hidden ones. All
    // are recorded first; when that fails none is hidden. One the system
    // refuses joins neither.
    HideOutcome HideGroup();
    // Shows again the group's hidden windows and removes one entry of each
    // from the hidden array (the latest, which the hiding added). A window
    // that has closed, or whose entry is gone because it was revealed from
    // the list in the meantime, is skipped.
    void RevealGroup();

private:
    static BOOL CALLBACK EnumVisibleWindowsProc(HWND hwnd, LPARAM catalogue);
    // Hides the chosen windows with the ones they own; the chosen ones asked,
    // or none when the journal could not record them.
    std::optional<std::vector<HWND>> HideWithOwned(const std::vector<HWND>& chosen);
    // Adds the groups to the hidden array and to the owned windows, and
    // records them; on failure both are as they were.
    bool RecordHidden(const std::vector<HiddenGroup>& groups);
    // Removes the entries at these distinct indices.
    void RemoveHiddenEntries(std::vector<int> indices);
    // Asks the windows' programs to hide them, all recorded before; returns
    // the group owners asked. The refused ones leave the hidden array, the
    // owned windows and the journal again.
    std::vector<HWND> AskToHideRecorded(const std::vector<HiddenGroup>& groups);
    // Shows again the windows hidden with `owner`; the ones the system
    // refuses join `stay`.
    void RevealOwnedWith(HWND owner, std::vector<HWND>& stay, std::vector<HWND>& shown);
    // Takes the refused windows out of the hidden array and the owned
    // windows, the latest entry of each, and writes the journal.
    void ForgetRefused(const std::vector<HWND>& refused);
    void SaveJournal(const std::vector<HWND>& revealed = {}) { m_journal.Save(m_hiddenWindows, m_owned, revealed); }
    bool Admits(HWND hwnd) const;
    void NoteAskedToHide(HWND hwnd);
    void NoteAskedToShow(HWND hwnd);

    void ListAsAsked();

    // Asked of other programs since the last rebuild.
    struct Asked {
        std::vector<HWND> hidden, shown;
    };

    WindowAsking m_asking;
    Asked m_asked;
    std::vector<HWND> m_refused;
    CHandleArray m_visibleWindows;
    CHandleArray m_hiddenWindows;
    OwnedWindows m_owned;
    // When each window this run hid was hidden: which hid last, this or the
    // mouse chord, for the key that brings back the last hidden.
    std::map<HWND, std::uint64_t> m_hiddenAt;
    CHiddenWindowJournal m_journal;
    CWindowGroup m_group;
};
