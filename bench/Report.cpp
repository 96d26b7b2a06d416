/*
 * Prints one run's figures as a fixed-width table. Each row has a 52-character label, then one
 * right-aligned cell for each window count in figures.sizes, then an optional goal with its
 * verdict. Small factories bind a SizeFigures member pointer into a Cell function, so one Row
 * routine serves every kind of figure; goal texts are built separately by looping over the same
 * sizes. PrintReport writes the header text, then the refresh, command, rule and idle, and paint
 * rows, then the resource, hook and settings sections, and ends with a noise warning when the
 * floor ratios fall outside their bounds.
 */
#include "bench/Report.h"

#include <cstdio>
#include <functional>
#include <string>

namespace bench {
namespace {

// Labels are cut or padded to exactly this width, so every first cell starts at the same column.
constexpr int kLabelWidth = 52;
// Cells are padded to this width but never cut, so a longer cell pushes the rest of its row to the
// right.
constexpr int kCellWidth = 16;

using Cell = std::function<std::string(const SizeFigures&)>;

// The "%.*f" precision takes the number of decimals at run time; for example, Fixed(1.2345, 2)
// gives "1.23".
std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Right-aligns by inserting spaces in front: "1.23" at width 16 gets 12 leading spaces. Text
// already at or over the width comes back unchanged.
std::string Pad(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Label(const std::string& text)
{
    // resize both pads and cuts: "Floor (ms)" gets trailing spaces up to 52 characters, and a
    // longer label loses its tail.
    std::string label = text;
    label.resize(kLabelWidth, ' ');
    return label;
}

std::string Verdict(bool met)
{
    // Written in capitals so a missed goal stands out in the table.
    return met ? "met" : "MISSED";
}

// "median (min)"
Cell Of(Spread SizeFigures::*figure, int decimals)
{
    // The member pointer is captured by value, so the Cell stays valid after Of returns; a Spread
    // of median 12.34 and min 11.9 prints "12.34 (11.90)".
    return [=](const SizeFigures& s) {
        return Fixed((s.*figure).median, decimals) + " (" + Fixed((s.*figure).min, decimals) + ")";
    };
}

Cell Count(int SizeFigures::*figure)
{
    // Integer figures print with no decimals.
    return [=](const SizeFigures& s) { return std::to_string(s.*figure); };
}

Cell Ms(double SizeFigures::*figure, int decimals)
{
    // For figures kept as a single double rather than as a Spread, so only one number is shown.
    return [=](const SizeFigures& s) { return Fixed(s.*figure, decimals); };
}

// One row of figures by window count, with the goal and its verdict at the end.
void Row(std::ostream& out, const Figures& figures, const std::string& label, const Cell& cell,
         const std::string& goal = {})
{
    out << Label(label);
    // Cells follow the order of figures.sizes, so they line up under the "Helper windows N" row
    // that PrintReport writes first.
    for (const SizeFigures& size : figures.sizes) out << Pad(cell(size), kCellWidth);
    // With an empty goal the row ends after its last cell.
    if (!goal.empty()) out << "   " << goal;
    out << '\n';
}

// The goal of a ratio by N (0: none there), judged on the median.
std::string RatioGoals(const Figures& figures, double (*goal)(int), Spread SizeFigures::*ratio)
{
    std::string goals;
    for (const SizeFigures& size : figures.sizes) {
        // The goal depends on the helper window count; a value of zero or below means there is no
        // goal at that N, and the size is skipped.
        const double g = goal(size.helperWindows);
        if (g <= 0) continue;
        if (!goals.empty()) goals += "; ";
        // For example, g = 1.5 at N = 100 with a median of 1.2 gives "<= 1.50 at N = 100: met";
        // goals for several sizes are joined by "; ".
        goals += "<= " + Fixed(g, 2) + " at N = " + std::to_string(size.helperWindows) + ": " +
                 Verdict((size.*ratio).median <= g);
    }
    // If no size has a goal, the column says so rather than staying blank.
    return goals.empty() ? "(none at these N)" : goals;
}

std::string CountGoal(const Figures& figures, int SizeFigures::*count, int most)
{
    bool met = true;
    // A negative count fails the goal, as does a count above most. The goal is met only if every
    // size passes, and an empty list of sizes counts as met.
    for (const SizeFigures& size : figures.sizes) met = met && size.*count >= 0 && size.*count <= most;
    // A most of 0 is written as "0" rather than "<= 0", giving for example "0: met".
    return (most == 0 ? "0" : "<= " + std::to_string(most)) + ": " + Verdict(met);
}

std::string DrawBarGoal(const Figures& figures, double SizeFigures::*time)
{
    bool met = true;
    // Strictly below the goal, whereas the ratio goals allow equality.
    for (const SizeFigures& size : figures.sizes) met = met && size.*time < kDrawBarGoalMs;
    return "< " + Fixed(kDrawBarGoalMs, 0) + " ms: " + Verdict(met);
}

std::string NoiseGoal(const Figures& figures)
{
    // NoiseWithinBounds makes the judgement; this only puts its result into words beside the
    // bounds.
    return Fixed(kNoiseLow, 2) + " to " + Fixed(kNoiseHigh, 2) + ": " +
           (NoiseWithinBounds(figures) ? "within" : "OUTSIDE: the figures are too noisy to judge");
}

void PrintRefreshRows(std::ostream& out, const Figures& f)
{
    // The noise row comes first because its verdict says whether the rows below can be judged at
    // all.
    Row(out, f, "Noise: floor / floor", Of(&SizeFigures::noise, 3), NoiseGoal(f));
    Row(out, f, "Rows in the visible list", Count(&SizeFigures::rows));
    Row(out, f, "Floor: EnumWindows, text and class of each (ms)", Of(&SizeFigures::floorEnumerateMs, 2));
    Row(out, f, "Floor: rows into a plain list, one paint (ms)", Of(&SizeFigures::floorFillMs, 2));
    Row(out, f, "Floor (ms)", Of(&SizeFigures::floorMs, 2));
    Row(out, f, "Refresh from emptied lists and its paint (ms)", Of(&SizeFigures::refreshMs, 2));
    // RefreshGoal varies with N, while the constant goals below are passed as lambdas.
    Row(out, f, "Refresh / floor", Of(&SizeFigures::refreshRatio, 3), RatioGoals(f, &RefreshGoal, &SizeFigures::refreshRatio));
    Row(out, f, "Enumeration alone (ms)", Of(&SizeFigures::enumerateMs, 2));
    Row(out, f, "Unchanged refresh (ms)", Of(&SizeFigures::unchangedMs, 2));
    // A lambda with no captures converts to the plain function pointer that RatioGoals takes,
    // giving the same goal at every N.
    Row(out, f, "Unchanged refresh / enumeration", Of(&SizeFigures::unchangedRatio, 3),
        RatioGoals(f, [](int) { return kUnchangedGoal; }, &SizeFigures::unchangedRatio));
    Row(out, f, "Paints of the visible list in an unchanged refresh", Count(&SizeFigures::unchangedVisiblePaints),
        CountGoal(f, &SizeFigures::unchangedVisiblePaints, kUnchangedPaintsGoal));
    Row(out, f, "Paints of the hidden list in an unchanged refresh", Count(&SizeFigures::unchangedHiddenPaints),
        CountGoal(f, &SizeFigures::unchangedHiddenPaints, kUnchangedPaintsGoal));
    Row(out, f, "One-window change refresh (ms)", Of(&SizeFigures::changeMs, 2));
    Row(out, f, "One-window change / enumeration", Of(&SizeFigures::changeRatio, 3),
        RatioGoals(f, &ChangeGoal, &SizeFigures::changeRatio));
    Row(out, f, "Paints of the visible list in a one-window change", Count(&SizeFigures::changeVisiblePaints),
        CountGoal(f, &SizeFigures::changeVisiblePaints, kChangePaintsGoal));
    Row(out, f, "Paints of the hidden list in a one-window change", Count(&SizeFigures::changeHiddenPaints),
        CountGoal(f, &SizeFigures::changeHiddenPaints, kChangePaintsGoal));
}

void PrintCommandRows(std::ostream& out, const Figures& f)
{
    Row(out, f, "Hide: command to both lists painted (ms)", Of(&SizeFigures::hideMs, 2));
    Row(out, f, "Hide / refresh", Of(&SizeFigures::hideRatio, 3), RatioGoals(f, &CommandGoal, &SizeFigures::hideRatio));
    Row(out, f, "Reveal: command to both lists painted (ms)", Of(&SizeFigures::revealMs, 2));
    Row(out, f, "Reveal / refresh", Of(&SizeFigures::revealRatio, 3),
        RatioGoals(f, &CommandGoal, &SizeFigures::revealRatio));
    // These two ratios carry fixed text in place of a goal, so they never get a verdict.
    Row(out, f, "Hide / title-change refresh", Of(&SizeFigures::hideTitleRatio, 3), "(no goal; for comparison)");
    Row(out, f, "Reveal / title-change refresh", Of(&SizeFigures::revealTitleRatio, 3), "(no goal; for comparison)");
    Row(out, f, "Start-up: Quellan.exe to its lists shown (ms)", Of(&SizeFigures::startUpMs, 1));
    Row(out, f, "Start-up: minimal list program (ms)", Of(&SizeFigures::minimalStartUpMs, 1));
    Row(out, f, "Start-up / floor", Of(&SizeFigures::startUpRatio, 3),
        RatioGoals(f, [](int) { return kStartUpGoal; }, &SizeFigures::startUpRatio));
    // The batch label is built once from kCommandLineWindows and reused in the four command-line
    // rows.
    const std::string batch = std::to_string(kCommandLineWindows) + " windows";
    Row(out, f, "Command line: hide " + batch + " (ms)", Of(&SizeFigures::commandLineHideMs, 1));
    Row(out, f, "Command line: list " + batch + " (ms)", Of(&SizeFigures::commandLineListMs, 1));
    Row(out, f, "Command line: hide " + batch + " / list " + batch, Of(&SizeFigures::commandLineRatio, 3),
        RatioGoals(f, [](int) { return kCommandLineGoal; }, &SizeFigures::commandLineRatio));
    Row(out, f, "Command line: minimal hide of " + batch + " (ms)", Of(&SizeFigures::commandLineMinimalHideMs, 1));
    Row(out, f, "/hide of " + batch + " / minimal hide program", Of(&SizeFigures::commandLineFloorRatio, 3),
        RatioGoals(f, [](int) { return kCommandLineFloorGoal; }, &SizeFigures::commandLineFloorRatio));
    // A negative idle figure marks one that was not taken, and it prints as "-".
    Row(out, f, "Idle CPU per minute (ms)",
        [](const SizeFigures& s) { return s.idleCpuPerMinuteMs < 0 ? std::string("-") : Fixed(s.idleCpuPerMinuteMs, 1); },
        "(no goal; over " + std::to_string(f.idleSeconds) + " s of a real Quellan.exe, scaled to 60 s)");
}

// Takes a function rather than a member pointer because these ratios are computed from several
// fields; a negative result prints "-".
Cell IdleRatio(double (*ratio)(const SizeFigures&))
{
    return [=](const SizeFigures& s) { return ratio(s) < 0 ? std::string("-") : Fixed(ratio(s), 3); };
}

Cell IdleMs(double SizeFigures::*figure)
{
    return [=](const SizeFigures& s) { return s.*figure < 0 ? std::string("-") : Fixed(s.*figure, 1); };
}

// Unlike RatioGoals, this uses one goal for every N and skips sizes whose ratio is negative (not
// measured), not sizes without a goal.
std::string IdleGoal(const Figures& figures, double (*ratio)(const SizeFigures&), double goal)
{
    std::string goals;
    for (const SizeFigures& size : figures.sizes) {
        if (ratio(size) < 0) continue;
        if (!goals.empty()) goals += "; ";
        goals += "<= " + Fixed(goal, 2) + " at N = " + std::to_string(size.helperWindows) + ": " +
                 Verdict(ratio(size) <= goal);
    }
    // The text reads "(not measured)" when every size was skipped.
    return goals.empty() ? "(not measured)" : goals;
}

// Plain wrappers that fit the double(*)(const SizeFigures&) type IdleRatio and IdleGoal take; the
// two Away wrappers fix AwayOverShown's flag to true or false.
double OverRefreshes(const SizeFigures& s) { return IdleOverRefreshes(s); }
double AwayWithRules(const SizeFigures& s) { return AwayOverShown(s, true); }
double AwayWithoutRules(const SizeFigures& s) { return AwayOverShown(s, false); }

void PrintRuleAndIdleRows(std::ostream& out, const Figures& f)
{
    const std::string rules = std::to_string(kBenchRules) + " rules";
    Row(out, f, "Unchanged refresh with " + rules + " (ms)", Of(&SizeFigures::rulesUnchangedMs, 2));
    Row(out, f, "Refresh with " + rules + " / unchanged refresh", Of(&SizeFigures::rulesRatio, 3),
        RatioGoals(f, &RulesGoal, &SizeFigures::rulesRatio));
    Row(out, f, "Idle CPU per minute / six unchanged refreshes", IdleRatio(&OverRefreshes),
        IdleGoal(f, &OverRefreshes, kIdleOverRefreshesGoal));
    Row(out, f, "Idle CPU per minute, dialog away (ms)", IdleMs(&SizeFigures::idleAwayPerMinuteMs));
    Row(out, f, "Idle CPU per minute, away / shown", IdleRatio(&AwayWithoutRules),
        IdleGoal(f, &AwayWithoutRules, kAwayWithoutRulesGoal));
    Row(out, f, "Idle CPU per minute with " + rules + ", shown (ms)", IdleMs(&SizeFigures::idleRulesShownPerMinuteMs));
    Row(out, f, "Idle CPU per minute with " + rules + ", away (ms)", IdleMs(&SizeFigures::idleRulesAwayPerMinuteMs));
    Row(out, f, "Idle CPU per minute with " + rules + ", away / shown", IdleRatio(&AwayWithRules),
        IdleGoal(f, &AwayWithRules, kAwayWithRulesGoal));
}

void PrintPaintRows(std::ostream& out, const Figures& f)
{
    Row(out, f, "Full paint: visible list, header, both bars (ms)", Ms(&SizeFigures::listPaintMs, 2));
    Row(out, f, "DrawBar of the vertical bar (ms)", Ms(&SizeFigures::vertDrawBarMs, 3),
        DrawBarGoal(f, &SizeFigures::vertDrawBarMs));
    Row(out, f, "DrawBar of the horizontal bar (ms)", Ms(&SizeFigures::horzDrawBarMs, 3),
        DrawBarGoal(f, &SizeFigures::horzDrawBarMs));
    Row(out, f, "Visible list at 144 DPI (px)", [](const SizeFigures& s) {
        return std::to_string(s.list144Width) + " x " + std::to_string(s.list144Height);
    });
    Row(out, f, "Full paint at 144 DPI (ms)", Ms(&SizeFigures::listPaint144Ms, 2));
    Row(out, f, "Full paint at 96 DPI, right after (ms)", Ms(&SizeFigures::listPaint96Ms, 2));
    bool met = true;
    // A ratio of zero or below fails, so an unset ratio cannot pass; the 2.25 in the text is (144
    // / 96) squared.
    for (const SizeFigures& size : f.sizes) met = met && size.dpiPaintRatio > 0 && size.dpiPaintRatio <= kDpiPaintGoal;
    Row(out, f, "Full paint at 144 DPI / at 96 DPI", Ms(&SizeFigures::dpiPaintRatio, 3),
        "<= " + Fixed(kDpiPaintGoal, 2) + " (the area grows 2.25 times): " + Verdict(met));
}

std::string Signed(long long value)
{
    // Positive values get a "+"; zero gets no sign, and negatives keep the "-" from to_string.
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// Growth over the whole run, and over each half.
void ResourceRow(std::ostream& out, const ResourceFigures& r, const std::string& label,
                 std::int64_t ResourceSample::*counter, long long noise, const std::string& unit)
{
    out << Label(label);
    // Three samples: growth over the first half against the second shows whether memory rises only
    // early on or keeps rising.
    const std::int64_t start = r.start.*counter, middle = r.middle.*counter, end = r.end.*counter;
    // For example, start 1000, middle 1500 and end 1600 give "+600" with halves "+500 / +100";
    // against a noise of 4096 the verdict is met.
    const long long growth = end - start;
    out << Pad(Signed(growth) + unit, kCellWidth) << "  (halves " << Signed(middle - start) << " / "
        << Signed(end - middle) << ", at end " << end << unit << ")   goal: growth <= " << noise << unit << ": "
        << Verdict(growth <= noise);
    // Only what the samples show: a counter at 0 in all three may be one the system leaves unset.
    if (start == 0 && middle == 0 && end == 0) out << "  (read 0 in every sample)";
    out << '\n';
}

void PrintResources(std::ostream& out, const ResourceFigures& r)
{
    // Without samples, one line of explanation replaces all six rows.
    if (!r.measured) {
        out << "\nResources: not measured in this run (they are taken at N = 100, which was not asked for).\n";
        return;
    }
    out << "\nChange over " << r.refreshes << " refreshes at N = " << r.helperWindows
        << " (after a warm-up; each refresh painted and the queue handled):\n";
    ResourceRow(out, r, "Private memory, PrivateUsage", &ResourceSample::privateUsage, kMemoryNoiseBytes, " B");
    ResourceRow(out, r, "Private memory, committed private pages", &ResourceSample::privateCommitted,
                kMemoryNoiseBytes, " B");
    ResourceRow(out, r, "Heap in use, all heaps", &ResourceSample::heapInUse, kMemoryNoiseBytes, " B");
    ResourceRow(out, r, "GDI objects (GetGuiResources)", &ResourceSample::gdiObjects, kObjectNoise, "");
    ResourceRow(out, r, "USER objects (GetGuiResources)", &ResourceSample::userObjects, kObjectNoise, "");
    ResourceRow(out, r, "Windows of this process", &ResourceSample::windows, kObjectNoise, "");
}

}  // namespace

void PrintReport(std::ostream& out, const Figures& figures)
{
    // An empty wine string means the run was on Windows; otherwise the string is printed as the
    // Wine version.
    out << "Quellan refresh benchmark"
        << (figures.wine.empty() ? std::string(" on Windows") : " on Wine " + figures.wine) << "\n"
        << "Each timed cell: median (minimum) of " << figures.repetitions << " runs (commands "
        << figures.commandRepetitions << ", start-ups " << figures.startRepetitions << ", command lines "
        << figures.commandLineRepetitions << "); full paints "
        << figures.paintRepetitions << ", DrawBar " << figures.drawBarRepetitions
        << " (medians). One process, visible list " << figures.listWidth << " x " << figures.listHeight << " px.\n"
        << "Ratios: each run over its reference run taken just before it. Floor: the same rows into a plain report\n"
        << "list view. Enumeration: EnumWindows, the visible style, GetWindowText and GetClassName of each window.\n"
        << "Hide / refresh and Reveal / refresh: over the refresh that shows the same change of the visible list\n"
        << "without the command (the target hidden, then shown, by its own program), taken right after.\n"
        << "Start-up: from CreateProcess to the window shown with its list filled, both polled alike, against\n"
        << "QuellanBenchMinimal.exe; both as a release ships them, without debug information (bin/shipped/).\n"
        << "Command line: Quellan.exe as shipped, no program running, from CreateProcess to its end; /hide of "
        << kCommandLineWindows << " windows of their\nown (revealed again between runs) over /list with them on the desktop, taken just before, and over\n"
        << "QuellanBenchMinimalHide.exe (EnumWindows, the titles, each match asked to hide and waited for) on the same\n"
        << "windows in the same round, before the list; each hide comes after a reveal (for the minimal one, by the\n"
        << "calls /reveal makes) and an untimed /list.\n"
        << (figures.helperApart ? "The helper process (the other programs' windows) runs on the other processors.\n"
                                : "The helper process (the other programs' windows) shares the processors.\n")
        << "\n";
    // The first row gives N above each column and puts "goal" over the goal column.
    Row(out, figures, "Helper windows N", [](const SizeFigures& s) { return std::to_string(s.helperWindows); }, "goal");
    PrintRefreshRows(out, figures);
    PrintCommandRows(out, figures);
    PrintRuleAndIdleRows(out, figures);
    PrintPaintRows(out, figures);
    PrintResources(out, figures.resources);
    PrintHookRows(out, figures.hook);
    PrintSettingsRows(out, figures.settings);
    // The warning is repeated after the whole table so a noisy run is flagged where the reading
    // ends.
    if (!NoiseWithinBounds(figures))
        out << "\nNOISE: a floor / floor ratio lies outside " << Fixed(kNoiseLow, 2) << " to " << Fixed(kNoiseHigh, 2)
            << "; the machine was too busy for these figures to be judged.\n";
}

}  // namespace bench
