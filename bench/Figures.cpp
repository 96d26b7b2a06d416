#include "bench/Figures.h"

namespace bench {

double RatioGoal(int helperWindows)
{
    if (helperWindows == 1000) return 1.25;
    if (helperWindows == 5000) return 1.5;
    return 0;
}

}  // namespace bench
