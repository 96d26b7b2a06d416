/*
 * Turns owned-window records to and from their "<record>,<handle>" text and the numbered lines of
 * a section. Parsing refuses anything not in exactly that form. Reading a section keeps only the
 * first record for each window handle, up to kMostWindowRecords.
 */
#include "store/OwnedWindowRecord.h"

#include <unordered_set>

namespace store {
namespace {

constexpr std::wstring_view kKeyPrefix = L"Owned";
constexpr std::wstring_view kUpperHex = L"0123456789ABCDEF";

// The owner's handle as a record writes a handle: 8 upper-case hex digits.
std::wstring HandleText(std::uint32_t handle)
{
    std::wstring text;
    // Highest nibble first, so 0x0001002E gives "0001002E".
    for (int shift = 28; shift >= 0; shift -= 4)
        text.push_back(kUpperHex[(handle >> shift) & 0xF]);
    return text;
}

std::optional<std::uint32_t> ReadHandle(std::wstring_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (wchar_t ch : text) {
        // Only upper-case digits are found, so "0001002e" is refused; eight digits always fit in
        // 32 bits.
        const auto digit = kUpperHex.find(ch);
        if (digit == std::wstring_view::npos)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

std::wstring FormatOwnedWindowRecord(const OwnedWindowRecord& record)
{
    return FormatWindowRecord(record.window) + L',' + HandleText(record.owner);
}

// A class name never holds a comma (it is escaped), so the last one parts
// the record from the owner.
std::optional<OwnedWindowRecord> ParseOwnedWindowRecord(std::wstring_view text)
{
    const std::size_t comma = text.rfind(L',');
    if (comma == std::wstring_view::npos)
        return std::nullopt;
    auto window = ParseWindowRecord(text.substr(0, comma));
    const auto owner = ReadHandle(text.substr(comma + 1));
    // An owner of 0, or the window's own handle, is refused, so owner stays nonzero and differs
    // from the window.
    if (!window || !owner || *owner == 0 || *owner == window->handle)
        return std::nullopt;
    return OwnedWindowRecord{std::move(*window), *owner};
}

std::wstring FormatOwnedWindowLines(const std::vector<OwnedWindowRecord>& records)
{
    std::wstring lines;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Keys count from 1 in the vector's order: Owned1, Owned2, and so on.
        lines += std::wstring(kKeyPrefix) + std::to_wstring(i + 1) + L'=' + FormatOwnedWindowRecord(records[i]);
        lines.push_back(L'\0');
    }
    return lines;
}

std::vector<OwnedWindowRecord> ParseOwnedWindowLines(std::wstring_view block)
{
    std::vector<OwnedWindowRecord> records;
    std::unordered_set<std::uint32_t> handles;
    ForEachSectionValue(block, [&](std::wstring_view value) {
        auto record = ParseOwnedWindowRecord(value);
        if (record && handles.insert(record->window.handle).second)
            records.push_back(std::move(*record));
        // Answers whether there is still room below kMostWindowRecords; a repeated handle's later
        // line was skipped above.
        return records.size() < kMostWindowRecords;
    });
    return records;
}

}  // namespace store
