// The windows the last hiding chord hid, so that the next chord (or the
// program's exit) shows exactly those again. A handle is kept with the thread
// that owned the window, so a handle the system has since given to another
// window is not mistaken for the one that was hidden.
#pragma once

#include <cstdint>
#include <vector>

#include "pellix/WindowRules.h"

namespace pellix {

struct HiddenWindow {
    WindowId id = 0;
    std::uint32_t thread = 0;
};

class HideLedger {
public:
    bool Empty() const { return m_hidden.empty(); }
    bool Contains(WindowId id) const;
    // Records a window once; answers false when it was already recorded.
    bool Record(HiddenWindow window);
    // Everything recorded, in the order of hiding; the ledger is left empty.
    std::vector<HiddenWindow> TakeAll();

private:
    std::vector<HiddenWindow> m_hidden;
};

}  // namespace pellix
