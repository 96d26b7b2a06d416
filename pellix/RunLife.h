// Whether the run that wrote the chord's journal still lives, from what the
// system answers about its process id. Platform-free: the answers come
// through a small seam, so every case is checked with a table, including
// those Wine never gives (a process this one may not open).
//
// A run lives while a process runs under its id with its start time. When
// the process may not be opened, the system's process list is asked for the
// id's start time instead. A run counts as gone only when that is proven:
// its id has ended or names no process, or names one whose start differs
// from the run's where both are known. Taking a living run for gone would
// show what it hid and let a second run write over its record while it
// still acts on it; an unknown run keeps its windows until it is proven gone
// or its windows close.
#pragma once

#include <cstdint>

#include "pellix/ChordJournal.h"

namespace pellix {

struct OpenedProcess {
    enum class State { Running, Exited, NotThere, AccessDenied, Failed };
    State state = State::Failed;
    std::uint64_t start = 0;  // when Running
};

struct ListedProcess {
    enum class State { Listed, NotListed, ListUnknown };
    State state = State::ListUnknown;
    std::uint64_t start = 0;  // when Listed
};

class ProcessQuery {
public:
    virtual OpenedProcess Open(std::uint32_t processId) const = 0;
    virtual ListedProcess FindInList(std::uint32_t processId) const = 0;

protected:
    ~ProcessQuery() = default;
};

bool RunLives(const RunId& run, const ProcessQuery& query);

}  // namespace pellix
