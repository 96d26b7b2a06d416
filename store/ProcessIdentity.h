// Whose a process is and at what integrity it runs, read from its token:
// the one place the program and Pellix.dll ask the system about rights.
#pragma once

#include <windows.h>

#include "store/NamedObjectRules.h"

#include <optional>
#include <string>

namespace store {

// Of a process opened with PROCESS_QUERY_LIMITED_INFORMATION (or this one's
// pseudo handle); none when its token cannot be read.
std::optional<ProcessIdentity> IdentityOf(HANDLE process);
// Of the process with that id; none when it is gone or closed to this one.
std::optional<ProcessIdentity> IdentityOfProcess(DWORD processId);
std::optional<ProcessIdentity> ThisProcessIdentity();

// "S-1-5-..." for a SID; empty when it cannot be written.
std::wstring SidText(PSID sid);

}  // namespace store
