/*
 * Gathers an owner link for every desktop window in one enumeration, then lets
 * store::GroupWithOwners build groups from those links and the chosen windows, converting between
 * HWND and store::WindowId by reinterpreting the handle.
 */
#include "catalogue/OwnedWindowsOf.h"

#include "store/OwnerChain.h"

namespace {

store::WindowId IdOf(HWND hwnd)
{
    return reinterpret_cast<store::WindowId>(hwnd);
}

HWND WindowOf(store::WindowId id)
{
    return reinterpret_cast<HWND>(id);
}

// Lives only for the one enumeration call, since admits refers to the caller's function object.
struct Enumeration {
    const std::function<bool(HWND)>& admits;
    std::vector<store::OwnerLink> links;
};

// Only an owned window can go with another, so only those are asked about.
BOOL CALLBACK AddLink(HWND hwnd, LPARAM enumeration)
{
    auto* found = reinterpret_cast<Enumeration*>(enumeration);
    HWND owner = ::GetWindow(hwnd, GW_OWNER);
    // A window with no owner still adds a link, with a null owner id and marked as not going with
    // anything.
    found->links.push_back({IdOf(hwnd), IdOf(owner), owner && found->admits(hwnd)});
    return TRUE;
}

}  // namespace

std::vector<HiddenGroup> GroupWithOwnedWindows(const std::vector<HWND>& chosen,
                                               const std::function<bool(HWND)>& admits)
{
    Enumeration found{admits, {}};
    // Topmost first, the order owned windows come back in reverse.
    ::EnumDesktopWindows(nullptr, &AddLink, reinterpret_cast<LPARAM>(&found));
    std::vector<store::WindowId> ids;
    for (HWND hwnd : chosen) ids.push_back(IdOf(hwnd));
    std::vector<HiddenGroup> groups;
    // The chosen windows are passed in their given order, and each group's owner and owned ids are
    // turned back into handles.
    for (const store::OwnedGroup& group : store::GroupWithOwners(found.links, ids)) {
        HiddenGroup hidden{WindowOf(group.owner), {}};
        for (store::WindowId id : group.owned) hidden.owned.push_back(WindowOf(id));
        groups.push_back(std::move(hidden));
    }
    return groups;
}
