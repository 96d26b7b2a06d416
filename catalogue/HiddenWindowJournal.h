// The settings file's list of the windows this program has hidden, so that a
// later run (after a crash, say) can still reveal the ones that are hidden yet.
//
// A window is known again by its handle, its process id, that process's
// start time and its class: a handle or a process id alone may have been
// given to another window or process meanwhile.
//
// The program's own dialog hidden through "Hide" is recorded like any other
// window: a new run lists it while the run that owns it still lives (there is
// no other way back to it then) and drops its record once that process has
// ended, its place taken by the new run's own dialog.
#pragma once
#include "catalogue/HiddenWindowRecord.h"
#include "framework/Afx.h"
#include "framework/HandleArray.h"

#include <map>
#include <optional>
#include <vector>

// The visible windows hidden with each hidden window that owns them (through
// any number of owners), topmost first: they are listed, recorded and
// revealed with it, never on their own.
using OwnedWindows = std::map<HWND, std::vector<HWND>>;

class CHiddenWindowJournal {
public:
    // Who a window is now; none when it has gone.
    static std::optional<HiddenWindowRecord> Identify(HWND hwnd);
    // The window a record names while it is still that window; null once it
    // has gone, and its handle may name another window.
    static HWND FindAgain(const HiddenWindowRecord& record);

    // Writes the section after `hidden` or `owned` has changed: the windows
    // in `hidden` that are still the windows that were hidden, in the order
    // of hiding, each with the windows hidden with it, then
    // the records of other runs whose windows still exist hidden (another
    // instance's). Records of windows that have gone are dropped. The other
    // runs' records are read and the section written in one change of the
    // file under its lock. Nothing is written when that changes nothing, or
    // when there is no application object. False when the settings file
    // refused the change everywhere or another writer held it too long.
    // The windows of `revealed` that were still the ones hidden (the user
    // brought them back) are kept in the same change as exempt from the
    // rules until they close.
    bool Save(const CHandleArray& hidden, const OwnedWindows& owned = {}, const std::vector<HWND>& revealed = {});

    // Whether the window of an entry, or one hidden with it, is still the
    // window that was recorded:
    // a closed window's handle may name another program's window by now.
    bool IsStillTheOneHidden(HWND hwnd) const;

    // At start-up, before the first refresh: every recorded window that still
    // exists as the same window and is still hidden joins the end of `hidden`
    // (unless it is there already), so "Reveal" can bring it back; the
    // windows hidden with it go with it again in `owned`, and one whose owner
    // is not listed joins `hidden` on its own. Writes nothing.
    void Restore(CHandleArray& hidden, OwnedWindows& owned);

private:
    // Who each window of the hidden array was when it was hidden.
    std::map<HWND, HiddenWindowRecord> m_identities;
    // Likewise for the windows hidden with them.
    std::map<HWND, HiddenWindowRecord> m_ownedIdentities;
};
