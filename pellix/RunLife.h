// Whether the run that wrote the chord's journal still lives, from what the
// system answers about its process id. Platform-free: the answers come
// through a small seam, so every case is checked with a table, including
// those Wine never gives (a process this one may not open).
//
// A run lives while a process runs under its id with its start time. When
// the process may not be opened, the system's process list is asked for the
// id's start time instead. When neither tells, the run counts as gone: its
// windows are shown again and the chord works on; taking it as living would
// leave them hidden for good and refuse every later chord, while showing the
// windows of a run that does live costs only a hide the user sees undone.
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
