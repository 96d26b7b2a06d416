/*
 * Converts between the windows a chord hid and the text of the ChordHidden section. Formatting
 * turns each HiddenWindow into a store record and lets store lay out the section behind a Run
 * line. Parsing first looks for a run, then reads the window lines through store, so a block
 * without a run gives nothing.
 */
#include "pellix/ChordJournal.h"

namespace pellix {
namespace {

constexpr std::wstring_view kRunKey = L"Run";

std::wstring FormatRun(const RunId& run)
{
    // The trailing NUL ends this line, like each line of the section a write takes.
    return std::wstring(kRunKey) + L'=' + store::FormatProcessField(run.processId, run.processStart) + L'\0';
}

std::optional<RunId> ParseRun(std::wstring_view text)
{
    RunId run;
    if (!store::ParseProcessField(text, run.processId, run.processStart))
        return std::nullopt;
    return run;
}

// The first Run line of the block that names a run, whatever its place.
std::optional<RunId> FindRun(std::wstring_view block)
{
    while (!block.empty()) {
        // A line ends at a NUL, CR or LF; with none left, the rest is the last line and the block
        // is emptied, ending the loop.
        const std::size_t end = block.find_first_of(std::wstring_view(L"\0\r\n", 3));
        const std::wstring_view line = block.substr(0, end);
        block.remove_prefix(end == std::wstring_view::npos ? block.size() : end + 1);
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos || store::TrimBlanks(line.substr(0, equals)) != kRunKey)
            continue;
        // A Run line whose value does not parse is passed over and the search goes on.
        if (auto run = ParseRun(store::TrimBlanks(line.substr(equals + 1))))
            return run;
    }
    return std::nullopt;
}

}  // namespace

store::WindowRecord ToRecord(const HiddenWindow& window)
{
    return {static_cast<std::uint32_t>(window.id), window.processId, window.processStart, window.className};
}

HiddenWindow FromRecord(const store::WindowRecord& record)
{
    // The stored 32 bits are read as signed, then widened, so 0xFFFFFFFE becomes -2 at full width.
    const auto id = static_cast<WindowId>(static_cast<std::intptr_t>(static_cast<std::int32_t>(record.handle)));
    return {id, record.processId, record.processStart, record.className};
}

std::wstring FormatWindowRecord(const HiddenWindow& window)
{
    return store::FormatWindowRecord(ToRecord(window));
}

std::optional<HiddenWindow> ParseWindowRecord(std::wstring_view text)
{
    const auto record = store::ParseWindowRecord(text);
    return record ? std::optional<HiddenWindow>(FromRecord(*record)) : std::nullopt;
}

std::wstring FormatChordSection(const ChordJournal& journal)
{
    std::vector<store::WindowRecord> records;
    records.reserve(journal.windows.size());
    for (const HiddenWindow& window : journal.windows)
        records.push_back(ToRecord(window));
    return store::FormatWindowSection(records, FormatRun(journal.run));
}

// The Run line holds no window record, so the window lines are read past it.
std::optional<ChordJournal> ParseChordSection(std::wstring_view block)
{
    const auto run = FindRun(block);
    if (!run)
        return std::nullopt;
    ChordJournal journal{*run, {}};
    for (const store::WindowRecord& record : store::ParseWindowSection(block))
        journal.windows.push_back(FromRecord(record));
    return journal;
}

}  // namespace pellix
