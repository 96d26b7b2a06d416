// Quellan.exe started with a command line, as a script starts it, run to its
// end: its exit code and what it printed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

struct Ran {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // lines joined by "\n"
};

// bin/Quellan.exe with these (UTF-8) arguments; ended by force after a minute.
Ran RunQuellan(const std::vector<std::string>& args);

}  // namespace e2e
