// What one writer of the settings file does in the rivalry tests, shared by
// the test's own threads and QuellanSettingsRival.exe. Each writer changes
// only what is its own and checks, before every change, that the file still
// holds its previous change: a writer that put back a copy taken before
// another's change would have undone it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CWinApp;

namespace rival {

// What went wrong in one writer's run; all zero when nothing did.
struct Tally {
    unsigned undone = 0;   // times its own change was found undone
    unsigned refused = 0;  // changes the settings file refused
    bool operator==(const Tally&) const = default;
};

// The value key of every section a writer changes.
inline constexpr wchar_t kValueKey[] = L"n";

// Writes 1, 2, ... `count` as `section`'s value through the application's
// profile functions.
Tally WriteSectionManyTimes(CWinApp& app, const std::wstring& section, unsigned count);

// Hides a changing subset of `windows` (of this process, never shown)
// through the hidden-window journal, `count` times, ending with all of them
// recorded.
Tally RecordHiddenManyTimes(CWinApp& app, const std::vector<HWND>& windows, unsigned count);

// The exit code that carries a tally out of a process, and back.
DWORD ExitCodeOf(const Tally& tally);
Tally TallyOf(DWORD exitCode);

}  // namespace rival
