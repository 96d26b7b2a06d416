// The figures of one benchmark run and the goals they are held to.
#pragma once

#include <string>
#include <vector>

#include "bench/ResourceCounters.h"

namespace bench {

// Everything measured with N windows of the helper process on the desktop.
struct SizeFigures {
    int helperWindows = 0;
    int rows = 0;                 // rows of the visible list after a refresh
    double floorEnumerateMs = 0;  // medians, like every time below
    double floorFillMs = 0;
    double floorMs = 0;           // median of the per-run sums
    double refreshMs = 0;         // OnUpdateLists and the paint it causes
    double ratio = 0;             // median of each run's refresh over the floor run just before it
    int visibleListPaints = 0;    // during one refresh
    int hiddenListPaints = 0;
    double listPaintMs = 0;       // the visible list, its header and both bars repainted whole
    double vertDrawBarMs = 0;
    double horzDrawBarMs = 0;
};

struct ResourceFigures {
    int refreshes = 0;
    int helperWindows = 0;
    ResourceSample start, middle, end;  // after a warm-up, halfway, at the end
};

struct Figures {
    std::string wine;  // version of the Wine that ran the benchmark, empty on Windows
    int repetitions = 0;
    int paintRepetitions = 0;
    int drawBarRepetitions = 0;
    int listWidth = 0, listHeight = 0;
    std::vector<SizeFigures> sizes;
    ResourceFigures resources;
};

// Goals. A refresh may cost this many times the floor at N helper windows; 0: no goal at that N.
double RatioGoal(int helperWindows);
constexpr int kPaintsGoal = 1;
constexpr double kDrawBarGoalMs = 2.0;
// Growth over the refreshes that still counts as noise.
constexpr long long kMemoryNoiseBytes = 256 * 1024;
constexpr long long kObjectNoise = 0;

}  // namespace bench
