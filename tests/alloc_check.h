// A checker of the program's own heap use: while a scope lives, every block
// that operator new hands out on this thread is tracked until it is deleted.
// Deleted blocks are held back (not given to the heap again) until the scope
// ends, so a second delete of the same block is recognised, counted and
// kept from reaching the heap. Linked into a test executable, it replaces the
// global operator new and delete of that executable.
#pragma once

namespace alloccheck {

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Blocks allocated in the scope and not deleted yet.
    int Live() const;
    bool IsLive(const void* block) const;
    // Deletes of blocks of the scope that had been deleted already.
    int DoubleFrees() const;
};

}  // namespace alloccheck
