// What the process holds, as the system reports it, plus counts that this
// program can take itself where the system's are not reported.
#pragma once

#include <cstdint>

namespace bench {

struct ResourceSample {
    std::int64_t privateUsage = 0;      // GetProcessMemoryInfo's PrivateUsage; 0 when not reported
    std::int64_t privateCommitted = 0;  // committed private pages, summed with VirtualQuery
    std::int64_t heapInUse = 0;         // busy blocks of every heap of the process (HeapWalk)
    std::int64_t gdiObjects = 0;        // GetGuiResources; 0 when not reported
    std::int64_t userObjects = 0;       // GetGuiResources; 0 when not reported
    std::int64_t windows = 0;           // windows of this process, top-level and child
};

ResourceSample SampleResources();

}  // namespace bench
