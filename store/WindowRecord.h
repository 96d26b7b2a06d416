// The one form in which the program and Pellix.dll write a window into the
// settings file: enough to know the same window again in a later run, nothing
// of what it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// A window class name is at most 256 characters.
inline constexpr std::size_t kLongestClassName = 256;
// A damaged file could list any number; more than this are not read.
inline constexpr std::size_t kMostWindowRecords = 10000;

struct WindowRecord {
    std::uint32_t handle = 0;        // the window handle's 32 significant bits, never 0
    std::uint32_t processId = 0;     // never 0
    std::uint64_t processStart = 0;  // creation time of that process (FILETIME units); 0 when unknown
    std::wstring className;          // 1 to kLongestClassName characters

    bool operator==(const WindowRecord&) const = default;
};

// Two start times of a process agree unless both are known and differ: a
// start that could not be read (0) proves nothing either way.
constexpr bool StartsAgree(std::uint64_t a, std::uint64_t b)
{
    return a == 0 || b == 0 || a == b;
}

// The window a record names, as far as can be told: a handle the system gave
// to another window differs in its process or its class, or in a start both
// sides know.
inline bool SameWindow(const WindowRecord& recorded, const WindowRecord& now)
{
    return recorded.handle == now.handle && recorded.processId == now.processId &&
           recorded.className == now.className && StartsAgree(recorded.processStart, now.processStart);
}

// One record as a key's value: "<handle>,<process id>,<process start>,<class>",
// the handle as 8 and the start as 16 upper-case hex digits, the process id in
// plain decimal, and in the class every character other than a letter, a digit
// or one of -_.#$&()*+/:<>?@^`{|}~! written as % and 4 upper-case hex digits of
// its UTF-16 unit, so the profile functions neither trim, unquote nor re-encode
// it. "0001002E,1234,01DD8A48DFC70F60,Notepad"
std::wstring FormatWindowRecord(const WindowRecord& record);

// The record of a value text in exactly the form above; nothing for any other
// text, so that formatting a parsed record gives the text back.
std::optional<WindowRecord> ParseWindowRecord(std::wstring_view text);

// The records as a block of "Window<n>=<record>" lines (n from 1), each ended
// by a NUL, and the block by a second NUL, as one write of a whole section
// takes it. `head` comes first when not empty (one or more NUL-ended lines).
std::wstring FormatWindowSection(const std::vector<WindowRecord>& records, std::wstring_view head = {});

// The records of a section read whole ("key=value" lines, each ended by a NUL
// or a line break), in order. Lines that hold no well-formed record (blanks
// around the value are allowed) and repeats of an earlier record's handle are
// skipped; reading stops after kMostWindowRecords records.
std::vector<WindowRecord> ParseWindowSection(std::wstring_view block);

// A process as a record names it, "<process id>,<process start>" in the forms
// above: for a line that names a process of its own.
std::wstring FormatProcessField(std::uint32_t processId, std::uint64_t processStart);
// Only the exact form; false for any other text.
bool ParseProcessField(std::wstring_view text, std::uint32_t& processId, std::uint64_t& processStart);

// Hands each value of a section read whole ("key=value" lines, each ended by
// a NUL or a line break), blanks around it trimmed, until `take` answers false.
void ForEachSectionValue(std::wstring_view block, const std::function<bool(std::wstring_view)>& take);

// A value edited by hand may have blanks around it.
std::wstring_view TrimBlanks(std::wstring_view text);

}  // namespace store
