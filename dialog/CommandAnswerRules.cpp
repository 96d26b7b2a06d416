/*
 * Builds and checks the names of answer mappings, bounds an answer's length by the mapped view,
 * and splits an incoming request into that name and its arguments.
 */
#include "dialog/CommandAnswerRules.h"

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789abcdef";

bool IsNameDigit(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'); }

}  // namespace

// The prefix, then two lowercase hex digits per byte, high half first: the byte 0x3A adds "3a".
std::wstring AnswerMappingName(const AnswerNameBits& bits)
{
    std::wstring name = kAnswerNamePrefix;
    for (std::uint8_t byte : bits) {
        name += kHexDigits[byte >> 4];
        name += kHexDigits[byte & 0x0F];
    }
    return name;
}

bool IsAnswerMappingName(std::wstring_view name)
{
    const std::wstring_view prefix = kAnswerNamePrefix;
    // Exact length and prefix, then only lowercase digits, so only names of AnswerMappingName's
    // form pass.
    if (name.size() != prefix.size() + 2 * AnswerNameBits{}.size() || name.substr(0, prefix.size()) != prefix)
        return false;
    for (wchar_t c : name.substr(prefix.size()))
        if (!IsNameDigit(c)) return false;
    return true;
}

std::optional<std::size_t> FittingAnswerLength(std::uint32_t length, std::size_t viewBytes)
{
    if (viewBytes < sizeof(CommandAnswerHeader)) return std::nullopt;
    // In 64 bits: the largest length times two does not wrap.
    const std::uint64_t needed = std::uint64_t{length} * sizeof(wchar_t);
    // With a 4-byte header and 2-byte characters, a 14-byte view holds up to 5 characters; a
    // length of 6 is refused.
    if (needed > viewBytes - sizeof(CommandAnswerHeader)) return std::nullopt;
    return static_cast<std::size_t>(length);
}

std::optional<CommandRequestParts> SplitCommandRequest(std::wstring_view payload)
{
    const std::size_t end = payload.find(L'\0');
    if (end == std::wstring_view::npos || !IsAnswerMappingName(payload.substr(0, end))) return std::nullopt;
    // The arguments view points into payload and is valid only as long as that data is.
    return CommandRequestParts{std::wstring(payload.substr(0, end)), payload.substr(end + 1)};
}
