// The system's answers about a process, for RunLives: opened when this
// process may, else looked up in the system's process list, which names
// every process with its start time without opening it.
#pragma once

#include "pellix/RunLife.h"

namespace pellix {

class SystemProcesses final : public ProcessQuery {
public:
    OpenedProcess Open(std::uint32_t processId) const override;
    ListedProcess FindInList(std::uint32_t processId) const override;
};

}  // namespace pellix
