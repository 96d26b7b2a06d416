/*
 * Loops for one writer of the settings file, each run a number of times with a check before every
 * change. Section writes go through the application's profile functions and hidden windows through
 * the journal; after every write the file itself is read back to see whether this writer's last
 * change still stands. Problems are counted in a tally, and the tally is packed into a process
 * exit code.
 */
#include "tests/settings_rival/RivalLoops.h"

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"
#include "tests/support/Files.h"
#include "tests/support/IniText.h"
#include "tests/support/Utf8.h"

#include <optional>
#include <set>

namespace rival {
namespace {

// The file as it lies on the disk, past any per-process cache of the
// profile functions.
std::string FileText(const CWinApp& app)
{
    // Only the first write path is read, so the check follows the file changes are written to.
    return harness::ReadWholeFile(app.GetProfileWritePaths().front().Str());
}

// The handles this process has recorded as hidden in the file now.
std::set<std::uint32_t> OwnRecordedHandles(const CWinApp& app)
{
    std::set<std::uint32_t> handles;
    for (const std::string& line : harness::IniSectionLines(FileText(app), "HiddenWindows")) {
        const auto equals = line.find('=');
        const auto record = equals == std::string::npos
                                ? std::nullopt
                                : ParseHiddenWindowRecord(harness::FromUtf8(line.substr(equals + 1)));
        if (record && record->processId == ::GetCurrentProcessId())
            handles.insert(record->handle);
    }
    return handles;
}

std::uint32_t HandleValue(HWND hwnd)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

}  // namespace

Tally WriteSectionManyTimes(CWinApp& app, const std::wstring& section, unsigned count)
{
    Tally tally;
    const std::string sectionName = harness::ToUtf8(section);
    for (unsigned n = 1; n <= count; ++n) {
        // Before write n the file must hold n-1; before the first write it must hold no value at
        // all.
        const auto previous = n == 1 ? std::nullopt : std::optional<std::string>(std::to_string(n - 1));
        if (harness::IniValue(FileText(app), sectionName, "n") != previous)
            ++tally.undone;
        if (!app.WriteProfileInt(section.c_str(), kValueKey, static_cast<int>(n)))
            ++tally.refused;
    }
    return tally;
}

Tally RecordHiddenManyTimes(CWinApp& app, const std::vector<HWND>& windows, unsigned count)
{
    Tally tally;
    CHiddenWindowJournal journal;
    std::set<std::uint32_t> recorded;
    for (unsigned n = 1; n <= count; ++n) {
        // A different subset each time, all of them the last time.
        CHandleArray hidden;
        std::set<std::uint32_t> handles;
        for (size_t i = 0; i < windows.size(); ++i) {
            // With three windows, pass 1 leaves out the third, since 1+2 is a multiple of 3, and
            // pass 2 leaves out the second.
            if (n == count || ((n + i) % 3) != 0) {
                hidden.Add(windows[i]);
                handles.insert(HandleValue(windows[i]));
            }
        }
        if (OwnRecordedHandles(app) != recorded)
            ++tally.undone;
        // The expected set changes only when the save succeeds, so a refused save is not later
        // counted as undone as well.
        if (journal.Save(hidden))
            recorded = handles;
        else
            ++tally.refused;
    }
    // The final pass gets no check from a next pass, so it is checked here.
    if (OwnRecordedHandles(app) != recorded)
        ++tally.undone;
    return tally;
}

DWORD ExitCodeOf(const Tally& tally)
{
    // Undone counts go in the high 16 bits and refusals in the low 16, so TallyOf gets back
    // exactly what went in only while refusals stay below 0x10000.
    return tally.undone * 0x10000u + tally.refused;
}

Tally TallyOf(DWORD exitCode)
{
    return {exitCode / 0x10000u, exitCode % 0x10000u};
}

}  // namespace rival
