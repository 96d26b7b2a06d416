// Which windows go with the ones taken: a window owned (through any number
// of owners) by a taken window is hidden and shown with it, so no dialog,
// palette or progress box of a hidden program floats alone. The program and
// Pellix.dll decide it alike; plain facts only, so it is checked without a
// desktop.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace store {

using WindowId = std::uintptr_t;

// Each top-level window's owner (0 for none), as the system links them.
class OwnerChains {
public:
    void Add(WindowId window, WindowId owner);
    // The taken window furthest up `window`'s owner chain (the window itself
    // left out); 0 when none is taken. A chain that loops ends where it does.
    WindowId TakenOwner(WindowId window, const std::unordered_set<WindowId>& taken) const;

private:
    std::unordered_map<WindowId, WindowId> m_owner;
};

// A top-level window as the desktop lists it, topmost first.
struct OwnerLink {
    WindowId window = 0;
    WindowId owner = 0;     // 0 when not owned
    bool eligible = false;  // visible, and hidden with its owner when that is
};

// A window that stands on its own in the list of hidden windows, and the
// windows it takes with it, topmost first.
struct OwnedGroup {
    WindowId owner = 0;
    std::vector<WindowId> owned;

    bool operator==(const OwnedGroup&) const = default;
};

// The chosen windows, in the order chosen and each once, less those owned by
// another chosen one; each with the eligible windows (and the chosen ones)
// whose owner chain leads to it, in the desktop's order.
std::vector<OwnedGroup> GroupWithOwners(const std::vector<OwnerLink>& desktop, const std::vector<WindowId>& chosen);

}  // namespace store
