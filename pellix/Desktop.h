// The desktop as the chord sees it: facts about every top-level window, who
// a window and a process are, the real state of the mouse buttons, and
// hiding and showing other programs' windows.
#pragma once

#include <vector>

#include "pellix/ChordDetector.h"
#include "pellix/ChordJournal.h"
#include "pellix/HideLedger.h"
#include "pellix/WindowRules.h"
#include "store/WindowCloak.h"

namespace pellix {

// Every top-level window, topmost first; `cloak` tells which of them the
// system keeps out of sight.
std::vector<WindowFacts> ScanTopLevelWindows(const store::CloakProbe& cloak);

// Who each window is now, in order; windows that have gone are left out.
std::vector<HiddenWindow> IdentifyWindows(const std::vector<WindowId>& windows);

// This process, and whether a process is still running as the one named
// (RunLife.h, asking the system's processes).
RunId ThisRun();
bool RunLives(const RunId& run);

// Whether a logical button is really down now, whatever the hook has seen.
bool ButtonReallyDown(MouseButton logical);

// Hides each window; none of it waits on the windows' programs.
void HideWindows(const std::vector<HiddenWindow>& windows);

enum class ShowOnly { SameWindow, SameWindowStillHidden };

// Shows each window again that still is the one that was hidden (and, when
// asked, is hidden yet: a window of another run may have been shown since).
void ShowWindowsAgain(const std::vector<HiddenWindow>& windows, ShowOnly only);

}  // namespace pellix
