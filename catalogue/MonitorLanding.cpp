#include "catalogue/MonitorLanding.h"

#include <algorithm>

namespace {

// How far apart two ranges are along one axis; zero when they touch or meet.
long long Gap(long aLow, long aHigh, long bLow, long bHigh)
{
    return std::max({0LL, static_cast<long long>(bLow) - aHigh, static_cast<long long>(aLow) - bHigh});
}

long long SquaredDistance(const Box& a, const Box& b)
{
    const long long dx = Gap(a.left, a.right, b.left, b.right);
    const long long dy = Gap(a.top, a.bottom, b.top, b.bottom);
    return dx * dx + dy * dy;
}

// The start of a range of `length` moved into [low, high) as little as it
// takes; the low end when it does not fit.
long Into(long start, long length, long low, long high)
{
    return std::max(low, std::min(start, high - length));
}

}  // namespace

bool Overlaps(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::optional<Box> LandingPlace(const Box& window, const std::vector<Box>& workAreas)
{
    if (workAreas.empty()) return std::nullopt;
    for (const Box& area : workAreas)
        if (Overlaps(window, area)) return std::nullopt;
    const Box* nearest = &workAreas.front();
    for (const Box& area : workAreas)
        if (SquaredDistance(window, area) < SquaredDistance(window, *nearest)) nearest = &area;
    const long left = Into(window.left, window.Width(), nearest->left, nearest->right);
    const long top = Into(window.top, window.Height(), nearest->top, nearest->bottom);
    return Box{left, top, left + window.Width(), top + window.Height()};
}
