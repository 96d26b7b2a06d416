/*
 * Builds and checks the names of answer mappings and checks the length an answer's header
 * promises. A name is the prefix, the process id as eight lower-case hex digits, a dot, then the
 * random bits in hex. IsAnswerMappingName accepts exactly what AnswerMappingName produces, and
 * both AnswerNameProcess and SplitCommandRequest go through it first.
 */
#include "resident/CommandAnswerRules.h"

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789abcdef";

constexpr std::size_t kProcessDigits = 8;

bool IsNameDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); }

void AppendHex(std::wstring& text, std::uint8_t byte)
{
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
}

}  // namespace

std::wstring AnswerMappingName(std::uint32_t processId, const AnswerNameBits& bits)
{
    std::wstring name = kAnswerNamePrefix;
    // The most significant byte comes first, so process id 4660 (0x1234) gives "00001234".
    for (int shift = 24; shift >= 0; shift -= 8) AppendHex(name, static_cast<std::uint8_t>(processId >> shift));
    name += L'.';
    for (std::uint8_t byte : bits) AppendHex(name, byte);
    return name;
}

bool IsAnswerMappingName(std::wstring_view name)
{
    const std::wstring_view prefix = kAnswerNamePrefix;
    if (name.size() != prefix.size() + kProcessDigits + 1 + 2 * AnswerNameBits{}.size() ||
        name.substr(0, prefix.size()) != prefix)
        return false;
    const std::wstring_view rest = name.substr(prefix.size());
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i == kProcessDigits ? rest[i] != L'.' : !IsNameDigit(rest[i])) return false;
    return true;
}

std::optional<std::uint32_t> AnswerNameProcess(std::wstring_view name)
{
    if (!IsAnswerMappingName(name)) return std::nullopt;
    std::uint32_t processId = 0;
    for (wchar_t c : name.substr(std::wstring_view(kAnswerNamePrefix).size(), kProcessDigits))
        processId = processId * 16 + static_cast<std::uint32_t>(c <= L'9' ? c - L'0' : c - L'a' + 10);
    return processId;
}

std::optional<std::size_t> FittingAnswerLength(std::uint32_t length, std::size_t viewBytes)
{
    if (viewBytes < sizeof(CommandAnswerHeader)) return std::nullopt;
    // In 64 bits: the largest length times two does not wrap.
    const std::uint64_t needed = std::uint64_t{length} * sizeof(wchar_t);
    // With the 16 MiB view and the 8-byte header, 8388604 characters fit. A length of 8388605
    // needs 16777210 bytes where only 16777208 remain, so it is refused.
    if (needed > viewBytes - sizeof(CommandAnswerHeader)) return std::nullopt;
    return static_cast<std::size_t>(length);
}

std::optional<CommandRequestParts> SplitCommandRequest(std::wstring_view payload)
{
    const std::size_t end = payload.find(L'\0');
    if (end == std::wstring_view::npos || !IsAnswerMappingName(payload.substr(0, end))) return std::nullopt;
    // The arguments view points into `payload`, so the payload must outlive the parts. A NUL at
    // the very end leaves the arguments empty.
    return CommandRequestParts{std::wstring(payload.substr(0, end)), payload.substr(end + 1)};
}

std::wstring AnswerEventName(std::wstring_view mappingName)
{
    return std::wstring(mappingName) + L".Done";
}
