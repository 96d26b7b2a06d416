// A window hidden with its owner, as the settings file keeps it: its own
// record and the handle of the window it went with, on a line of its own in
// the same section as the owner's record. The value
// "<record>,<owner handle>" ("0001004A,1234,01DD8A48DFC70F60,%0023,0001002E")
// is no plain record, so a reader that knows only those skips the line.
#pragma once

#include "store/WindowRecord.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct OwnedWindowRecord {
    WindowRecord window;
    std::uint32_t owner = 0;  // the owner's handle, as its record has it; never 0

    bool operator==(const OwnedWindowRecord&) const = default;
};

std::wstring FormatOwnedWindowRecord(const OwnedWindowRecord& record);
// Only the exact form above.
std::optional<OwnedWindowRecord> ParseOwnedWindowRecord(std::wstring_view text);

// "Owned<n>=<value>" lines (n from 1), each ended by a NUL: the head of the
// section that FormatWindowSection writes.
std::wstring FormatOwnedWindowLines(const std::vector<OwnedWindowRecord>& records);
// The owned windows' lines of a section read whole, in order; any other line
// is skipped, and so is a repeat of an earlier line's window.
std::vector<OwnedWindowRecord> ParseOwnedWindowLines(std::wstring_view block);

}  // namespace store
