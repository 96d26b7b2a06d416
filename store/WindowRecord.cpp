/*
 * Turns window records into settings-file value text and back, strictly enough that formatting a
 * parsed record gives the same text. A record is written as a hex handle, the process field and an
 * escaped class name. It is read back by splitting off the first three comma-separated fields and
 * checking each one in its exact form. Whole sections are built as NUL-ended "Window<n>=" lines.
 * They are read back by walking each line's value, keeping well-formed records with a new handle,
 * up to kMostWindowRecords.
 */
#include "store/WindowRecord.h"

#include <unordered_set>

namespace store {
namespace {

constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
// A comma, '%', '=', a space and quotes are not in this list, so each is escaped and cannot split,
// trim or unquote a value.
constexpr wchar_t kPlainMarks[] = L"-_.#$&()*+/:<>?@^`{|}~!";
constexpr std::wstring_view kKeyPrefix = L"Window";

bool IsPlain(wchar_t ch)
{
    if ((ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'))
        return true;
    return std::wstring_view(kPlainMarks).find(ch) != std::wstring_view::npos;
}

int HexValue(wchar_t ch)
{
    // Only upper-case digits are found, so "0001002e" is refused and each number has one spelling.
    const auto at = std::wstring_view(kHexDigits).find(ch);
    return at == std::wstring_view::npos ? -1 : static_cast<int>(at);
}

void AppendHex(std::wstring& text, std::uint64_t value, int digits)
{
    // Most significant digit first, padded with zeros: a handle of 0x1002E at 8 digits gives
    // "0001002E"; bits above digits*4 are dropped.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.push_back(kHexDigits[(value >> shift) & 0xF]);
}

// Exactly `digits` upper-case hex digits.
std::optional<std::uint64_t> ReadHex(std::wstring_view text, std::size_t digits)
{
    if (text.size() != digits)
        return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t ch : text) {
        const int digit = HexValue(ch);
        if (digit < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Plain decimal without leading zeros, 1 to 4294967295.
std::optional<std::uint32_t> ReadProcessId(std::wstring_view text)
{
    // A leading zero is refused, so "0" and "012" fail. Ten digits at most keeps the sum within 64
    // bits before the range check below.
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

std::wstring EscapeClassName(std::wstring_view name)
{
    std::wstring text;
    for (wchar_t ch : name) {
        if (IsPlain(ch)) {
            text.push_back(ch);
        } else {
            text.push_back(L'%');
            // A space becomes "%0020"; each half of a surrogate pair is escaped on its own.
            AppendHex(text, static_cast<std::uint16_t>(ch), 4);
        }
    }
    return text;
}

// Only the form EscapeClassName writes: a plain character never escaped.
std::optional<std::wstring> UnescapeClassName(std::wstring_view text)
{
    std::wstring name;
    for (std::size_t i = 0; i < text.size();) {
        if (IsPlain(text[i])) {
            name.push_back(text[i++]);
            continue;
        }
        if (text[i] != L'%')
            return std::nullopt;
        // substr stops at the end, so a cut-off "%00" is shorter than 4 and fails. An escaped
        // plain character is refused so a name has one spelling.
        const auto unit = ReadHex(text.substr(i + 1, 4), 4);
        if (!unit || IsPlain(static_cast<wchar_t>(*unit)))
            return std::nullopt;
        name.push_back(static_cast<wchar_t>(*unit));
        i += 5;
    }
    // The length is counted in UTF-16 units after unescaping.
    if (name.empty() || name.size() > kLongestClassName)
        return std::nullopt;
    return name;
}

// The next field up to a comma; false when there is no comma left.
bool NextField(std::wstring_view& rest, std::wstring_view& field)
{
    const std::size_t comma = rest.find(L',');
    if (comma == std::wstring_view::npos)
        return false;
    field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return true;
}

}  // namespace

std::wstring FormatProcessField(std::uint32_t processId, std::uint64_t processStart)
{
    std::wstring text = std::to_wstring(processId) + L',';
    AppendHex(text, processStart, 16);
    return text;
}

bool ParseProcessField(std::wstring_view text, std::uint32_t& processId, std::uint64_t& processStart)
{
    std::wstring_view id;
    if (!NextField(text, id))
        return false;
    const auto idValue = ReadProcessId(id);
    // The rest must be exactly 16 digits, so any further comma fails.
    const auto startValue = ReadHex(text, 16);
    if (!idValue || !startValue)
        return false;
    processId = *idValue;
    processStart = *startValue;
    return true;
}

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring FormatWindowRecord(const WindowRecord& record)
{
    std::wstring text;
    AppendHex(text, record.handle, 8);
    text += L',' + FormatProcessField(record.processId, record.processStart);
    text += L',' + EscapeClassName(record.className);
    return text;
}

std::optional<WindowRecord> ParseWindowRecord(std::wstring_view text)
{
    std::wstring_view handle, processId, processStart;
    // The class is all text after the third comma. A comma inside it is always escaped, so a
    // fourth comma fails the unescape.
    if (!NextField(text, handle) || !NextField(text, processId) || !NextField(text, processStart))
        return std::nullopt;
    const auto handleValue = ReadHex(handle, 8);
    const auto processIdValue = ReadProcessId(processId);
    const auto startValue = ReadHex(processStart, 16);
    auto className = UnescapeClassName(text);
    if (!handleValue || *handleValue == 0 || !processIdValue || !startValue || !className)
        return std::nullopt;
    return WindowRecord{static_cast<std::uint32_t>(*handleValue), *processIdValue, *startValue,
                        std::move(*className)};
}

std::wstring FormatWindowSection(const std::vector<WindowRecord>& records, std::wstring_view head)
{
    std::wstring block(head);
    for (std::size_t i = 0; i < records.size(); ++i) {
        block += std::wstring(kKeyPrefix) + std::to_wstring(i + 1) + L'=' + FormatWindowRecord(records[i]);
        block.push_back(L'\0');
    }
    // The closing NUL ends the block. With no records and no head, the block is that single NUL.
    block.push_back(L'\0');
    return block;
}

void ForEachSectionValue(std::wstring_view block, const std::function<bool(std::wstring_view)>& take)
{
    while (!block.empty()) {
        // The explicit length keeps the NUL in the set. A "\r\n" pair leaves an empty line
        // between, which has no '=' and is skipped.
        const std::size_t end = block.find_first_of(std::wstring_view(L"\0\r\n", 3));
        const std::wstring_view line = block.substr(0, end);
        block.remove_prefix(end == std::wstring_view::npos ? block.size() : end + 1);
        const std::size_t equals = line.find(L'=');
        if (equals != std::wstring_view::npos && !take(TrimBlanks(line.substr(equals + 1))))
            return;
    }
}

std::vector<WindowRecord> ParseWindowSection(std::wstring_view block)
{
    std::vector<WindowRecord> records;
    std::unordered_set<std::uint32_t> handles;
    ForEachSectionValue(block, [&](std::wstring_view value) {
        auto record = ParseWindowRecord(value);
        // On a repeated handle the insert fails, so the first record with it is kept.
        if (record && handles.insert(record->handle).second)
            records.push_back(std::move(*record));
        // Only kept records count toward the limit, so bad lines never end reading early.
        return records.size() < kMostWindowRecords;
    });
    return records;
}

}  // namespace store
