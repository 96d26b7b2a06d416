// The line protocol between a test and its helper process, as either side
// reads it: a pipe read to its end, handed on line by line. Header-only, as
// both processes build it.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

namespace harness {

// Calls `onLine` with each line that comes through `input`, without its "\n"
// or "\r\n", until the writer closes its end or the read fails.
template <typename OnLine>
void ForEachLine(HANDLE input, OnLine onLine)
{
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            std::string line = pending.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            onLine(std::move(line));
        }
    }
}

}  // namespace harness
