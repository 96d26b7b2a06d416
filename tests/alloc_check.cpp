/*
 * Replaces the executable's global operator new and delete with malloc and free wrappers that,
 * while a Scope is armed, record each block allocated on the Scope's thread in a live set. A
 * delete of a live block moves it to a freed set and keeps it from free, so a repeated delete
 * finds it there and is counted without reaching the heap. A block allocated before the scope is
 * freed at once. The held blocks are freed when the Scope ends.
 */
#include "tests/alloc_check.h"

#include <windows.h>

#include <cstdlib>
#include <new>
#include <unordered_set>

namespace alloccheck {
namespace {

// Plain data, zero before any constructor runs: operator new may be called
// during static initialisation, long before a scope exists.
struct State {
    bool armed;
    DWORD thread;
    int doubleFrees;
    std::unordered_set<const void*>* live;
    std::unordered_set<const void*>* freed;
};
State g_state;
// Set while a set is being changed, so that the set's own node allocations, which come back
// through these operators, are not tracked.
thread_local bool t_busy = false;

bool Watching()
{
    return g_state.armed && !t_busy && ::GetCurrentThreadId() == g_state.thread;
}

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, so asking for one byte keeps a zero-size new from throwing.
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    if (Watching()) {
        t_busy = true;
        g_state.live->insert(block);
        t_busy = false;
    }
    return block;
}

void Release(void* block) noexcept
{
    if (!block) return;
    if (Watching()) {
        t_busy = true;
        bool keep = true;
        if (g_state.live->erase(block)) g_state.freed->insert(block);
        else if (g_state.freed->count(block)) ++g_state.doubleFrees;
        else keep = false;  // allocated before the scope
        t_busy = false;
        if (keep) return;
    }
    std::free(block);
}

}  // namespace

Scope::Scope()
{
    g_state.live = new std::unordered_set<const void*>;
    g_state.freed = new std::unordered_set<const void*>;
    g_state.doubleFrees = 0;
    g_state.thread = ::GetCurrentThreadId();
    g_state.armed = true;
}

Scope::~Scope()
{
    // Disarmed before the sets are deleted, since deleting them runs operator delete, which must
    // not consult them; the constructor likewise creates the sets before arming.
    g_state.armed = false;
    for (const void* block : *g_state.freed) std::free(const_cast<void*>(block));
    delete g_state.live;
    delete g_state.freed;
    g_state.live = nullptr;
    g_state.freed = nullptr;
}

int Scope::Live() const { return static_cast<int>(g_state.live->size()); }
bool Scope::IsLive(const void* block) const { return g_state.live->count(block) != 0; }
int Scope::DoubleFrees() const { return g_state.doubleFrees; }

}  // namespace alloccheck

void* operator new(std::size_t size) { return alloccheck::Allocate(size); }
void* operator new[](std::size_t size) { return alloccheck::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return alloccheck::Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block) noexcept { alloccheck::Release(block); }
void operator delete[](void* block) noexcept { alloccheck::Release(block); }
void operator delete(void* block, std::size_t) noexcept { alloccheck::Release(block); }
void operator delete[](void* block, std::size_t) noexcept { alloccheck::Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { alloccheck::Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { alloccheck::Release(block); }
