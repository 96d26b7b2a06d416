// The desktop as the chord sees it: facts about every top-level window, and
// hiding and showing other programs' windows.
#pragma once

#include <vector>

#include "pellix/HideLedger.h"
#include "pellix/WindowRules.h"

namespace pellix {

// Every top-level window, topmost first.
std::vector<WindowFacts> ScanTopLevelWindows();

// Hides each window and answers what was hidden, with its owning thread.
std::vector<HiddenWindow> HideWindows(const std::vector<WindowId>& windows);

// Shows each window again that still is the one that was hidden.
void ShowWindowsAgain(const std::vector<HiddenWindow>& windows);

}  // namespace pellix
