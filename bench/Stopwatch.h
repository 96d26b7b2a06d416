// Elapsed time from the performance counter, in milliseconds.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "bench/Median.h"

namespace bench {

class Stopwatch {
public:
    Stopwatch() { ::QueryPerformanceCounter(&m_start); }
    double ElapsedMs() const
    {
        LARGE_INTEGER now{}, frequency{};
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_start{};
};

// Median time of `repetitions` runs of `run`; `prepare` runs untimed before each.
inline double MedianMs(int repetitions, const std::function<void()>& prepare, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        prepare();
        const Stopwatch watch;
        run();
        times.push_back(watch.ElapsedMs());
    }
    return Median(std::move(times));
}

}  // namespace bench
