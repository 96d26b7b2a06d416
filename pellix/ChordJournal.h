// What the settings file keeps of the windows a chord has hidden, so that a
// later start can show them again when the run that hid them was killed:
//
//   [ChordHidden]
//   Run=<process id>,<process start>
//   Window1=<handle>,<process id>,<process start>,<class>
//   Window2=...
//
// A run is the process that hid the windows, known by its id and its start
// time: an id alone may belong to another process by now. A window record has
// the form of the program's own list of hidden windows: the handle as 8 and
// the start time (FILETIME units) as 16 upper-case hex digits, the process id
// in plain decimal, and in the class every character other than a letter, a
// digit or one of -_.#$&()*+/:<>?@^`{|}~! written as % and 4 upper-case hex
// digits of its UTF-16 unit, so the profile functions neither trim, unquote
// nor re-encode it. No titles: nothing of what a window shows is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pellix/HideLedger.h"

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

// "Quellan.INI" for "C:\Tools\Quellan.exe": the executable's name with its
// extension replaced, as the program names its settings file.
std::wstring SettingsFileName(std::wstring_view exePath);

std::wstring FormatWindowRecord(const HiddenWindow& window);
// Only the exact form above; the handle is sign-extended, as window handles are.
std::optional<HiddenWindow> ParseWindowRecord(std::wstring_view text);

// The whole section as one write takes it: "key=value" lines, each ended by
// a NUL, and the block by a second NUL.
std::wstring FormatChordSection(const ChordJournal& journal);
// The section read whole (lines ended by a NUL or a line break). Window lines
// that hold no record and repeats of a handle are skipped; nothing at all
// when the section names no run.
std::optional<ChordJournal> ParseChordSection(std::wstring_view block);

}  // namespace pellix
