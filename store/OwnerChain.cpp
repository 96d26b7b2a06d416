/*
 * Records each window's owner and walks owner chains to find a window's furthest taken ancestor.
 * GroupWithOwners first makes one group for each chosen window with no chosen ancestor. It then
 * walks the desktop list in order and files each eligible or chosen window under the group its
 * chain leads to.
 */
#include "store/OwnerChain.h"

#include <unordered_map>

namespace store {

void OwnerChains::Add(WindowId window, WindowId owner)
{
    // An unowned window is left out, so a walk ends there.
    if (owner != 0)
        m_owner[window] = owner;
}

WindowId OwnerChains::TakenOwner(WindowId window, const std::unordered_set<WindowId>& taken) const
{
    const WindowId start = window;
    WindowId furthest = 0;
    // At most one step per window known: a damaged chain cannot loop for good.
    for (std::size_t steps = 0; steps <= m_owner.size(); ++steps) {
        const auto link = m_owner.find(window);
        // Coming back to the start means a loop; the walk stops before passing it.
        if (link == m_owner.end() || link->second == start)
            break;
        window = link->second;
        if (taken.count(window))
            furthest = window;
    }
    return furthest;
}

std::vector<OwnedGroup> GroupWithOwners(const std::vector<OwnerLink>& desktop, const std::vector<WindowId>& chosen)
{
    OwnerChains chains;
    for (const OwnerLink& link : desktop)
        chains.Add(link.window, link.owner);
    const std::unordered_set<WindowId> taken(chosen.begin(), chosen.end());
    std::vector<OwnedGroup> groups;
    std::unordered_map<WindowId, std::size_t> groupOf;
    for (WindowId window : chosen) {
        if (chains.TakenOwner(window, taken) != 0 || groupOf.count(window))
            continue;
        groupOf.emplace(window, groups.size());
        groups.push_back({window, {}});
    }
    std::unordered_set<WindowId> placed;
    for (const OwnerLink& link : desktop) {
        if (!link.eligible && !taken.count(link.window))
            continue;
        // A group's head finds 0 here, so it is not listed among its own windows. For example,
        // chosen A owning B, which owns C, puts B and C under A.
        const auto group = groupOf.find(chains.TakenOwner(link.window, taken));
        if (group != groupOf.end() && placed.insert(link.window).second)
            groups[group->second].owned.push_back(link.window);
    }
    return groups;
}

}  // namespace store
