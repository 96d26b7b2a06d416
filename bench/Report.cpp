#include "bench/Report.h"

#include <cstdio>
#include <functional>
#include <string>

namespace bench {
namespace {

constexpr int kLabelWidth = 50;
constexpr int kCellWidth = 12;

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Pad(std::string text, size_t width)
{
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string Label(const std::string& text)
{
    std::string label = text;
    label.resize(kLabelWidth, ' ');
    return label;
}

std::string Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// One row of figures by window count, with the goal and its verdict at the end.
void Row(std::ostream& out, const Figures& figures, const std::string& label,
         const std::function<std::string(const SizeFigures&)>& cell, const std::string& goal = {})
{
    out << Label(label);
    for (const SizeFigures& size : figures.sizes) out << Pad(cell(size), kCellWidth);
    if (!goal.empty()) out << "   " << goal;
    out << '\n';
}

std::string RatioGoals(const Figures& figures)
{
    std::string goals;
    for (const SizeFigures& size : figures.sizes) {
        const double goal = RatioGoal(size.helperWindows);
        if (goal <= 0) continue;
        if (!goals.empty()) goals += "; ";
        goals += "<= " + Fixed(goal, 2) + " at N = " + std::to_string(size.helperWindows) + ": " +
                 Verdict(size.ratio <= goal);
    }
    return goals;
}

std::string PaintsGoal(const Figures& figures, int SizeFigures::*paints)
{
    bool met = true;
    for (const SizeFigures& size : figures.sizes) met = met && size.*paints >= 0 && size.*paints <= kPaintsGoal;
    return "<= " + std::to_string(kPaintsGoal) + ": " + Verdict(met);
}

std::string DrawBarGoal(const Figures& figures, double SizeFigures::*time)
{
    bool met = true;
    for (const SizeFigures& size : figures.sizes) met = met && size.*time < kDrawBarGoalMs;
    return "< " + Fixed(kDrawBarGoalMs, 0) + " ms: " + Verdict(met);
}

void PrintSizes(std::ostream& out, const Figures& figures)
{
    Row(out, figures, "Helper windows N", [](const SizeFigures& s) { return std::to_string(s.helperWindows); }, "goal");
    Row(out, figures, "Rows in the visible list", [](const SizeFigures& s) { return std::to_string(s.rows); });
    Row(out, figures, "Floor: EnumWindows, text and class of each (ms)",
        [](const SizeFigures& s) { return Fixed(s.floorEnumerateMs, 2); });
    Row(out, figures, "Floor: rows into a plain list, one paint (ms)",
        [](const SizeFigures& s) { return Fixed(s.floorFillMs, 2); });
    Row(out, figures, "Floor (ms)", [](const SizeFigures& s) { return Fixed(s.floorMs, 2); });
    Row(out, figures, "Refresh: OnUpdateLists and its paint (ms)",
        [](const SizeFigures& s) { return Fixed(s.refreshMs, 2); });
    Row(out, figures, "Refresh / floor", [](const SizeFigures& s) { return Fixed(s.ratio, 2); }, RatioGoals(figures));
    Row(out, figures, "Paints of the visible list in one refresh",
        [](const SizeFigures& s) { return std::to_string(s.visibleListPaints); },
        PaintsGoal(figures, &SizeFigures::visibleListPaints));
    Row(out, figures, "Paints of the hidden list in one refresh",
        [](const SizeFigures& s) { return std::to_string(s.hiddenListPaints); },
        PaintsGoal(figures, &SizeFigures::hiddenListPaints));
    Row(out, figures, "Full paint: visible list, header, both bars (ms)",
        [](const SizeFigures& s) { return Fixed(s.listPaintMs, 2); });
    Row(out, figures, "DrawBar of the vertical bar (ms)", [](const SizeFigures& s) { return Fixed(s.vertDrawBarMs, 3); },
        DrawBarGoal(figures, &SizeFigures::vertDrawBarMs));
    Row(out, figures, "DrawBar of the horizontal bar (ms)",
        [](const SizeFigures& s) { return Fixed(s.horzDrawBarMs, 3); }, DrawBarGoal(figures, &SizeFigures::horzDrawBarMs));
}

std::string Signed(long long value)
{
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// Growth over the whole run, and over each half; a counter that reads 0
// throughout is one the system does not report.
void ResourceRow(std::ostream& out, const ResourceFigures& r, const std::string& label,
                 std::int64_t ResourceSample::*counter, long long noise, const std::string& unit)
{
    out << Label(label);
    const std::int64_t start = r.start.*counter, middle = r.middle.*counter, end = r.end.*counter;
    if (start == 0 && middle == 0 && end == 0) {
        out << "not reported by this platform (reads 0 throughout)\n";
        return;
    }
    const long long growth = end - start;
    out << Pad(Signed(growth) + unit, kCellWidth) << "  (halves " << Signed(middle - start) << " / "
        << Signed(end - middle) << ", at end " << end << unit << ")   goal: growth <= " << noise << unit << ": "
        << Verdict(growth <= noise) << '\n';
}

void PrintResources(std::ostream& out, const ResourceFigures& r)
{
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
    out << "Quellan refresh benchmark"
        << (figures.wine.empty() ? std::string(" on Windows") : " on Wine " + figures.wine) << "\n"
        << "Medians of " << figures.repetitions << " runs (full paints " << figures.paintRepetitions << ", DrawBar "
        << figures.drawBarRepetitions << "), one process, visible list " << figures.listWidth << " x "
        << figures.listHeight << " px.\n"
        << "Floor: the same rows into a plain report list view with its default painting.\n"
        << "Floor and refresh run in turn; the ratio is the median of each refresh over the floor just before it.\n\n";
    PrintSizes(out, figures);
    PrintResources(out, figures.resources);
}

}  // namespace bench
