// The figures of one benchmark run and the goals they are held to.
#pragma once

#include <string>
#include <vector>

#include "bench/HookBench.h"
#include "bench/Median.h"
#include "bench/ResourceCounters.h"
#include "bench/SettingsBench.h"

namespace bench {

// Everything measured with N windows of the helper process on the desktop.
// Times are in ms; ratios are of runs taken in turn (the figure's run over
// its reference's run just before it).
struct SizeFigures {
    int helperWindows = 0;
    int rows = 0;                // rows of the visible list after a refresh
    Spread noise;                // one floor run over the next
    Spread floorEnumerateMs;     // EnumWindows, text and class of each
    Spread floorFillMs;
    Spread floorMs;
    Spread refreshMs;            // both lists emptied first: every row made again, and its paint
    Spread refreshRatio;         // over the floor
    Spread enumerateMs;          // the enumeration alone, before each unchanged refresh
    Spread unchangedMs;          // OnUpdateLists and its paint, nothing changed
    Spread unchangedRatio;       // over the enumeration
    int unchangedVisiblePaints = 0;
    int unchangedHiddenPaints = 0;
    Spread changeMs;             // one window added, retitled or closed, in turn
    Spread changeRatio;          // over the enumeration
    int changeVisiblePaints = 0;  // the most over the three kinds of change
    int changeHiddenPaints = 0;
    Spread hideMs, revealMs;     // the command, the lists updated and painted
    Spread hideRatio, revealRatio;  // over a refresh after the target hid, or showed, itself
    Spread hideTitleRatio, revealTitleRatio;  // over a refresh after the target's title changed
    Spread startUpMs, minimalStartUpMs;
    Spread startUpRatio;
    // Quellan.exe /hide of kCommandLineWindows windows of their own, its
    // /list with the same windows on the desktop, and the minimal hide
    // program on the same windows, each to its end.
    Spread commandLineHideMs, commandLineListMs, commandLineMinimalHideMs;
    Spread commandLineRatio;       // hide over the list taken just before it
    Spread commandLineFloorRatio;  // hide over the minimal hide of the same round
    double idleCpuPerMinuteMs = -1;  // -1: not measured at this N
    // Refreshes with 50 rules that match no window against refreshes without,
    // in turn, nothing changed between them.
    Spread rulesUnchangedMs;
    Spread rulesRatio;
    // Idle Quellan.exe, its dialog toggled away, without rules and with 50;
    // and with 50 rules, shown (-1: not measured).
    double idleAwayPerMinuteMs = -1;
    double idleRulesShownPerMinuteMs = -1;
    double idleRulesAwayPerMinuteMs = -1;
    double listPaintMs = 0;       // the visible list, its header and both bars repainted whole
    double vertDrawBarMs = 0;
    double horzDrawBarMs = 0;
    // The full paint with the dialog at 144 DPI, the same at 96 right after,
    // and the one over the other.
    double listPaint144Ms = 0;
    double listPaint96Ms = 0;
    double dpiPaintRatio = 0;
    int list144Width = 0, list144Height = 0;  // the visible list at 144 DPI
};

struct ResourceFigures {
    bool measured = false;
    int refreshes = 0;
    int helperWindows = 0;
    ResourceSample start, middle, end;  // after a warm-up, halfway, at the end
};

struct Figures {
    std::string wine;  // version of the Wine that ran the benchmark, empty on Windows
    bool helperApart = false;  // the helper ran on processors of its own
    int repetitions = 0;
    int paintRepetitions = 0;
    int drawBarRepetitions = 0;
    int commandRepetitions = 0;
    int startRepetitions = 0;
    int commandLineRepetitions = 0;
    int idleSeconds = 0;
    int listWidth = 0, listHeight = 0;
    std::vector<SizeFigures> sizes;
    ResourceFigures resources;
    HookFigures hook;
    SettingsFigures settings;
};

// Goals; a ratio goal of 0: none at that N.
constexpr double kNoiseLow = 0.9, kNoiseHigh = 1.1;
double RefreshGoal(int helperWindows);
constexpr double kUnchangedGoal = 1.05;
double ChangeGoal(int helperWindows);
double CommandGoal(int helperWindows);
constexpr double kStartUpGoal = 1.15;
constexpr int kCommandLineWindows = 200;
constexpr double kCommandLineGoal = 3.0;
constexpr double kCommandLineFloorGoal = 1.25;
constexpr int kUnchangedPaintsGoal = 0;
constexpr int kChangePaintsGoal = 1;
constexpr double kDrawBarGoalMs = 2.0;
// The area painted grows 2.25 times from 96 to 144 DPI.
constexpr double kDpiPaintGoal = 2.6;
constexpr int kBenchRules = 50;
double RulesGoal(int helperWindows);
// An idle minute holds six refreshes (one each ten seconds).
constexpr int kRefreshesPerMinute = 6;
constexpr double kIdleOverRefreshesGoal = 1.5;
constexpr double kAwayWithRulesGoal = 0.5;
// "Near nothing": the timer still fires, and does nothing.
constexpr double kAwayWithoutRulesGoal = 0.1;
// Idle ratios of one Quellan.exe measure; -1 when not measured.
double IdleOverRefreshes(const SizeFigures& size);
double AwayOverShown(const SizeFigures& size, bool rules);
// Growth over the refreshes that still counts as noise.
constexpr long long kMemoryNoiseBytes = 256 * 1024;
constexpr long long kObjectNoise = 0;

// Whether every N's noise lies within its bounds, and whether every goal was met.
bool NoiseWithinBounds(const Figures& figures);
bool GoalsMet(const Figures& figures);
bool SizeGoalsMet(const SizeFigures& size);

}  // namespace bench
