// The windows a hide takes with the ones chosen: every visible window whose
// owner chain (GetWindow with GW_OWNER) leads to a chosen one, as the
// desktop links them at the moment.
#pragma once
#include "framework/Afx.h"

#include <functional>
#include <vector>

// A window that stands in the list of hidden windows, and the windows hidden
// with it, topmost first.
struct HiddenGroup {
    HWND owner;
    std::vector<HWND> owned;
};

// The chosen windows, each once, in order, less those owned by another
// chosen one; each with the windows `admits` (visible, and shown by the
// system) whose owner chain leads to it.
std::vector<HiddenGroup> GroupWithOwnedWindows(const std::vector<HWND>& chosen,
                                               const std::function<bool(HWND)>& admits);
