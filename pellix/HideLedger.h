// The windows the last hiding chord hid, so that the next chord (or the
// program's exit) shows exactly those again. A handle is kept with its
// process, that process's start time and the window's class, so a handle the
// system has since given to another window is not mistaken for the one that
// was hidden; the settings file keeps the same (ChordJournal.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pellix/WindowRules.h"

namespace pellix {

struct HiddenWindow {
    WindowId id = 0;
    std::uint32_t processId = 0;
    std::uint64_t processStart = 0;  // FILETIME units
    std::wstring className;

    bool operator==(const HiddenWindow&) const = default;
};

class HideLedger {
public:
    bool Empty() const { return m_hidden.empty(); }
    bool Contains(WindowId id) const;
    // Records a window once; answers false when it was already recorded.
    bool Record(const HiddenWindow& window);
    // Everything recorded, in the order of hiding; the ledger is left empty.
    std::vector<HiddenWindow> TakeAll();

private:
    std::vector<HiddenWindow> m_hidden;
};

}  // namespace pellix
