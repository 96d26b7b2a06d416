/*
 * Judges a run's figures against their goals. Each size's ratios, paint counts and bar times are
 * held to fixed or per-size limits, the idle ratios are derived from them, and each resource
 * counter may grow only by its noise from start to end. A goal of 0 or less means none, and
 * unmeasured resources pass.
 */
#include "bench/Figures.h"

#include <algorithm>

namespace bench {
namespace {

// A goal of 0 or less is no goal, so any value passes; for example, RefreshGoal(2000) is 0, so
// every refresh ratio at 2000 windows meets it.
bool Within(double value, double goal)
{
    return goal <= 0 || value <= goal;
}

// This passes when resources were not measured; otherwise the counter's growth from start to end
// must stay within noise, so 200 KB of private usage passes against 256 KB, and any growth in
// objects fails.
bool ResourceMet(const ResourceFigures& r, std::int64_t ResourceSample::*counter, long long noise)
{
    return !r.measured || r.end.*counter - r.start.*counter <= noise;
}

}  // namespace

double RefreshGoal(int helperWindows)
{
    // Only 1000 and 5000 windows have a refresh goal; any other count gets 0, which means none.
    if (helperWindows == 1000) return 1.25;
    if (helperWindows == 5000) return 1.5;
    return 0;
}

double ChangeGoal(int helperWindows)
{
    return helperWindows >= 1000 ? 1.15 : 0;
}

double CommandGoal(int helperWindows)
{
    return helperWindows == 1000 ? 1.2 : 0;
}

double RulesGoal(int helperWindows)
{
    return helperWindows == 1000 ? 1.10 : 0;
}

double IdleOverRefreshes(const SizeFigures& size)
{
    // Idle CPU per minute is divided by six unchanged refreshes at the median time; for example,
    // 30 ms idle with a 4 ms median gives 30 / 24 = 1.25. It is -1 when either figure is
    // unmeasured.
    if (size.idleCpuPerMinuteMs < 0 || size.unchangedMs.median <= 0) return -1;
    return size.idleCpuPerMinuteMs / (kRefreshesPerMinute * size.unchangedMs.median);
}

double AwayOverShown(const SizeFigures& size, bool rules)
{
    const double away = rules ? size.idleRulesAwayPerMinuteMs : size.idleAwayPerMinuteMs;
    const double shown = rules ? size.idleRulesShownPerMinuteMs : size.idleCpuPerMinuteMs;
    // An unmeasured away time, or a shown time of 0, gives -1, which Within passes against any
    // positive goal.
    if (away < 0 || shown <= 0) return -1;
    return away / shown;
}

bool NoiseWithinBounds(const Figures& figures)
{
    return std::all_of(figures.sizes.begin(), figures.sizes.end(), [](const SizeFigures& s) {
        return s.noise.median >= kNoiseLow && s.noise.median <= kNoiseHigh;
    });
}

bool SizeGoalsMet(const SizeFigures& s)
{
    // Paint counts must equal their goals exactly. Change paints are also held at 0 or more and
    // the DPI ratio above 0, so a default dpiPaintRatio of 0 fails here.
    return Within(s.refreshRatio.median, RefreshGoal(s.helperWindows)) &&
           Within(s.unchangedRatio.median, kUnchangedGoal) && s.unchangedVisiblePaints == kUnchangedPaintsGoal &&
           s.unchangedHiddenPaints == kUnchangedPaintsGoal && Within(s.changeRatio.median, ChangeGoal(s.helperWindows)) &&
           s.changeVisiblePaints >= 0 && s.changeVisiblePaints <= kChangePaintsGoal && s.changeHiddenPaints >= 0 &&
           s.changeHiddenPaints <= kChangePaintsGoal && Within(s.hideRatio.median, CommandGoal(s.helperWindows)) &&
           Within(s.revealRatio.median, CommandGoal(s.helperWindows)) && Within(s.startUpRatio.median, kStartUpGoal) &&
           Within(s.commandLineRatio.median, kCommandLineGoal) &&
           Within(s.commandLineFloorRatio.median, kCommandLineFloorGoal) &&
           s.vertDrawBarMs < kDrawBarGoalMs && s.horzDrawBarMs < kDrawBarGoalMs && s.dpiPaintRatio > 0 &&
           s.dpiPaintRatio <= kDpiPaintGoal && Within(s.rulesRatio.median, RulesGoal(s.helperWindows)) &&
           Within(IdleOverRefreshes(s), kIdleOverRefreshesGoal) &&
           Within(AwayOverShown(s, true), kAwayWithRulesGoal) &&
           Within(AwayOverShown(s, false), kAwayWithoutRulesGoal);
}

bool GoalsMet(const Figures& figures)
{
    const ResourceFigures& r = figures.resources;
    return std::all_of(figures.sizes.begin(), figures.sizes.end(), SizeGoalsMet) && HookGoalMet(figures.hook) &&
           SettingsGoalMet(figures.settings) &&
           ResourceMet(r, &ResourceSample::privateUsage, kMemoryNoiseBytes) &&
           ResourceMet(r, &ResourceSample::privateCommitted, kMemoryNoiseBytes) &&
           ResourceMet(r, &ResourceSample::heapInUse, kMemoryNoiseBytes) &&
           ResourceMet(r, &ResourceSample::gdiObjects, kObjectNoise) &&
           ResourceMet(r, &ResourceSample::userObjects, kObjectNoise) &&
           ResourceMet(r, &ResourceSample::windows, kObjectNoise);
}

}  // namespace bench
