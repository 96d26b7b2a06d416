// The rules of a program started hidden, free of the platform: its command
// line as the system reads it back, which processes are its family (it and
// every process it or they start), and when the watch is over.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The arguments in the form CommandLineToArgvW and the C runtime read back:
// the program's name quoted when it holds a blank (it cannot hold a quote),
// each argument quoted when it must be, its backslashes doubled before a quote.
std::wstring ProgramCommandLine(const std::vector<std::wstring>& program);

// A process as a snapshot of the system lists it.
struct ProcessEntry {
    std::uint32_t id = 0;
    std::uint32_t parentId = 0;
};

class ProcessFamily {
public:
    // When a process was created, in any unit that grows with time; 0 when unknown.
    using CreatedAt = std::function<std::uint64_t(std::uint32_t processId)>;

    ProcessFamily(std::uint32_t rootId, std::uint64_t rootCreated);

    bool Has(std::uint32_t processId) const;
    // Takes in every listed process whose parent is of the family, and theirs
    // in turn. A process older than the family member whose id it names as
    // its parent is not its child: the id was another's before (ids are
    // used again). The ids taken in, in the order taken.
    std::vector<std::uint32_t> Extend(std::span<const ProcessEntry> processes, const CreatedAt& createdAt);

private:
    struct Member {
        std::uint32_t id;
        std::uint64_t created;
    };
    const Member* Find(std::uint32_t processId) const;

    std::vector<Member> m_members;
};

// The watch's end: `seconds` after `startMs`, on a millisecond clock that
// does not wrap (GetTickCount64).
class RunDeadline {
public:
    RunDeadline(std::uint64_t startMs, unsigned seconds) : m_endMs(startMs + std::uint64_t{seconds} * 1000u) {}
    bool Passed(std::uint64_t nowMs) const { return nowMs >= m_endMs; }
    std::uint64_t LeftMs(std::uint64_t nowMs) const { return Passed(nowMs) ? 0 : m_endMs - nowMs; }

private:
    std::uint64_t m_endMs;
};
