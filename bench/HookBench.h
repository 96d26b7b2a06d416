// The chord library's hook under a chord whose work waits: Pellix.dll
// watching the mouse in this process, a chord pressed while the settings
// file's lock is held elsewhere (so the chord's record waits for it), and
// mouse moves injected meanwhile, each timed from its injection until it has
// passed the library's hook (tests/support/HookTimer.h).
#pragma once

#include <ostream>

namespace harness {
class HelperProcess;
}

namespace bench {

struct HookFigures {
    bool measured = false;
    unsigned events = 0;
    unsigned lost = 0;
    double longestMs = 0;
    int lockHeldMs = 0;
    bool chordCarriedOut = false;  // once the lock was free
};

// The chord hides a window of `helper`; it is shown again before the end.
// `helperWindows`: how many other windows the helper shows meanwhile (the
// chord hides those too).
HookFigures MeasureHookTimes(harness::HelperProcess& helper, bool smoke, int helperWindows);
bool HookGoalMet(const HookFigures& hook);
void PrintHookRows(std::ostream& out, const HookFigures& hook);

}  // namespace bench
