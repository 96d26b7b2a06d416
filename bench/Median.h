// Medians and minima of repeated timings; free of the platform so it reads on its own.
#pragma once

#include <algorithm>
#include <vector>

namespace bench {

// The middle value (the mean of the two middle ones for an even count); 0 for none.
inline double Median(std::vector<double> values)
{
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// A figure of several runs: its median, which the goals judge, and its minimum.
struct Spread {
    double median = 0;
    double min = 0;
};

inline Spread SpreadOf(const std::vector<double>& values)
{
    return {Median(values), values.empty() ? 0.0 : *std::min_element(values.begin(), values.end())};
}

}  // namespace bench
