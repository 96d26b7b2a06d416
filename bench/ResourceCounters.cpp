/*
 * Takes one sample of what the current process holds. The figures are private bytes as the system
 * reports them, committed private bytes counted over the address space, bytes in busy heap blocks,
 * GDI and USER object counts, and the process's top-level and child windows. SampleResources fills
 * a ResourceSample by calling each counter in turn.
 */
#include "bench/ResourceCounters.h"

#include <windows.h>
#include <psapi.h>

#include <vector>

namespace bench {
namespace {

std::int64_t PrivateCommitted()
{
    std::int64_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    // Walks regions upward from address 0 until VirtualQuery fails past the last one, adding only
    // committed private regions; the next <= at check ends the walk if the address does not
    // advance.
    for (const char* at = nullptr; ::VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += static_cast<std::int64_t>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return bytes;
}

std::int64_t HeapInUse()
{
    // The count is asked for first, with 16 spare slots for heaps created before the second call;
    // resize keeps only the returned count.
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    std::int64_t bytes = 0;
    for (HANDLE heap : heaps) {
        // Locking keeps other threads from changing the heap during the walk; a heap that cannot
        // be locked is skipped.
        if (!::HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (::HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) bytes += entry.cbData;
        ::HeapUnlock(heap);
    }
    return bytes;
}

BOOL CALLBACK CountChild(HWND, LPARAM count)
{
    // LPARAM carries a pointer to the caller's std::int64_t count.
    ++*reinterpret_cast<std::int64_t*>(count);
    return TRUE;
}

BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(window, &pid);
    // Windows of other processes are skipped; for its own windows, EnumChildWindows also counts
    // the children of children.
    if (pid != ::GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<std::int64_t*>(count);
    ::EnumChildWindows(window, &CountChild, count);
    return TRUE;
}

std::int64_t OwnWindows()
{
    std::int64_t count = 0;
    ::EnumWindows(&CountOwnWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace

ResourceSample SampleResources()
{
    ResourceSample sample;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    // If the query fails, privateUsage stays 0.
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        sample.privateUsage = static_cast<std::int64_t>(memory.PrivateUsage);
    sample.privateCommitted = PrivateCommitted();
    sample.heapInUse = HeapInUse();
    sample.gdiObjects = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    sample.userObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    sample.windows = OwnWindows();
    return sample;
}

}  // namespace bench
