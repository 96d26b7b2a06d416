#include "pellix/ChordJournal.h"

namespace pellix {
namespace {

constexpr std::wstring_view kRunKey = L"Run";

// A process id in plain decimal without a leading zero, 1 to 4294967295.
std::optional<std::uint32_t> ReadProcessId(std::wstring_view text)
{
    if (text.empty() || text.size() > 10 || text.front() == L'0')
        return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t ch : text) {
        if (ch < L'0' || ch > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(ch - L'0');
    }
    if (value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Exactly 16 upper-case hex digits.
std::optional<std::uint64_t> ReadStart(std::wstring_view text)
{
    constexpr std::wstring_view digits = L"0123456789ABCDEF";
    if (text.size() != 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t ch : text) {
        const std::size_t digit = digits.find(ch);
        if (digit == std::wstring_view::npos)
            return std::nullopt;
        value = (value << 4) | digit;
    }
    return value;
}

std::wstring FormatRun(const RunId& run)
{
    constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text = std::wstring(kRunKey) + L'=' + std::to_wstring(run.processId) + L',';
    for (int shift = 60; shift >= 0; shift -= 4)
        text.push_back(digits[(run.processStart >> shift) & 0xF]);
    text.push_back(L'\0');
    return text;
}

std::optional<RunId> ParseRun(std::wstring_view text)
{
    const std::size_t comma = text.find(L',');
    if (comma == std::wstring_view::npos)
        return std::nullopt;
    const auto id = ReadProcessId(text.substr(0, comma));
    const auto start = ReadStart(text.substr(comma + 1));
    if (!id || !start)
        return std::nullopt;
    return RunId{*id, *start};
}

// The first Run line of the block that names a run, whatever its place.
std::optional<RunId> FindRun(std::wstring_view block)
{
    while (!block.empty()) {
        const std::size_t end = block.find_first_of(std::wstring_view(L"\0\r\n", 3));
        const std::wstring_view line = block.substr(0, end);
        block.remove_prefix(end == std::wstring_view::npos ? block.size() : end + 1);
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos || store::TrimBlanks(line.substr(0, equals)) != kRunKey)
            continue;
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
