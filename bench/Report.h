// The table of one run's figures with the goals beside them.
#pragma once

#include <ostream>

#include "bench/Figures.h"

namespace bench {

void PrintReport(std::ostream& out, const Figures& figures);

}  // namespace bench
