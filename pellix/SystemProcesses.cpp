/*
 * Answers RunLife's two process questions. Open opens a process by id and tells whether it still
 * runs and its creation time. FindInList is asked when opening is refused: it reads the whole
 * system process list and looks the id up there. Start times are FILETIME creation times as 64-bit
 * numbers.
 */
#include "pellix/SystemProcesses.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

namespace pellix {
namespace {

constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

class ProcessHandle {
public:
    explicit ProcessHandle(HANDLE handle) : m_handle(handle) {}
    ~ProcessHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

std::uint64_t StartOf(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    // Joins the two halves of the creation FILETIME into one 64-bit count, in the same units as
    // the list's CreateTime.
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The list as one block of entries, each linked to the next by its offset.
bool ReadProcessList(std::vector<unsigned char>& buffer)
{
    buffer.resize(256 * 1024);
    for (int attempt = 0; attempt < 8; ++attempt) {
        ULONG needed = 0;
        // When the buffer is too small, the call answers length mismatch and the size it needs.
        // The buffer then grows to at least double its size, or to needed plus 64 KiB, since the
        // list may grow before the next call; it gives up after 8 tries.
        const NTSTATUS status = NtQuerySystemInformation(SystemProcessInformation, buffer.data(),
                                                         static_cast<ULONG>(buffer.size()), &needed);
        if (status >= 0)
            return true;
        if (status != kInfoLengthMismatch)
            return false;
        buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 64 * 1024));
    }
    return false;
}

}  // namespace

// An exited process keeps its start time while anyone holds a handle to it,
// so a process counts as running only while its handle is not signalled.
OpenedProcess SystemProcesses::Open(std::uint32_t processId) const
{
    ProcessHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, processId));
    if (!process.Get()) {
        switch (GetLastError()) {
        // OpenProcess fails with invalid parameter for an id that names no process.
        case ERROR_INVALID_PARAMETER: return {OpenedProcess::State::NotThere, 0};
        case ERROR_ACCESS_DENIED: return {OpenedProcess::State::AccessDenied, 0};
        default: return {OpenedProcess::State::Failed, 0};
        }
    }
    if (WaitForSingleObject(process.Get(), 0) != WAIT_TIMEOUT)
        return {OpenedProcess::State::Exited, 0};
    return {OpenedProcess::State::Running, StartOf(process.Get())};
}

ListedProcess SystemProcesses::FindInList(std::uint32_t processId) const
{
    std::vector<unsigned char> buffer;
    if (!ReadProcessList(buffer))
        return {ListedProcess::State::ListUnknown, 0};
    for (std::size_t at = 0;;) {
        const auto* entry = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + at);
        if (reinterpret_cast<std::uintptr_t>(entry->UniqueProcessId) == processId)
            return {ListedProcess::State::Listed, static_cast<std::uint64_t>(entry->CreateTime.QuadPart)};
        // Stops at the last entry, or when the next offset would place an entry past the buffer's
        // end.
        if (entry->NextEntryOffset == 0 || at + entry->NextEntryOffset + sizeof *entry > buffer.size())
            return {ListedProcess::State::NotListed, 0};
        at += entry->NextEntryOffset;
    }
}

}  // namespace pellix
