// What the settings file keeps of the windows a chord has hidden, so that a
// later start can show them again when the run that hid them was killed:
//
//   [ChordHidden]
//   Run=<process id>,<process start>
//   Window1=<window record>
//   Window2=...
//
// A run is the process that hid the windows, known by its id and its start
// time (FILETIME units, 16 upper-case hex digits): an id alone may belong to
// another process by now. A window line holds a record in the one form the
// program writes its own hidden windows in (store/WindowRecord.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pellix/HideLedger.h"
#include "store/WindowRecord.h"

namespace pellix {

inline constexpr wchar_t kChordSection[] = L"ChordHidden";

struct RunId {
    std::uint32_t processId = 0;
    std::uint64_t processStart = 0;

    bool operator==(const RunId&) const = default;
};

struct ChordJournal {
    RunId run;
    std::vector<HiddenWindow> windows;
};

// The record of a window and back; a handle is kept by its 32 significant
// bits and sign-extended again, as window handles are.
store::WindowRecord ToRecord(const HiddenWindow& window);
HiddenWindow FromRecord(const store::WindowRecord& record);

std::wstring FormatWindowRecord(const HiddenWindow& window);
std::optional<HiddenWindow> ParseWindowRecord(std::wstring_view text);

// The whole section as one write takes it: "key=value" lines, each ended by
// a NUL, and the block by a second NUL.
std::wstring FormatChordSection(const ChordJournal& journal);
// The section read whole (lines ended by a NUL or a line break). Window lines
// that hold no record and repeats of a handle are skipped; nothing at all
// when the section names no run.
std::optional<ChordJournal> ParseChordSection(std::wstring_view block);

}  // namespace pellix
