/*
 * Converts between settings-file text and values: byte blocks as letter pairs, integers as
 * decimal. Decoding and parsing give nothing at all rather than a partial result.
 */
#include "framework/ProfileCodec.h"

#include <limits>

namespace {

bool IsProfileSpace(wchar_t ch)
{
    // Space plus tab, line feed, vertical tab, form feed and carriage return.
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

int NibbleOf(wchar_t letter)
{
    // 'A'..'P' give 0..15; any other character gives -1.
    return letter >= L'A' && letter <= L'P' ? letter - L'A' : -1;
}

} // namespace

std::wstring EncodeProfileBlock(std::span<const std::uint8_t> bytes)
{
    std::wstring text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // Low nibble first: 0x2C becomes 'M' then 'C'.
        text.push_back(static_cast<wchar_t>(L'A' + (byte & 0x0F)));
        text.push_back(static_cast<wchar_t>(L'A' + (byte >> 4)));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> DecodeProfileBlock(std::wstring_view text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int low = NibbleOf(text[i]);
        const int high = NibbleOf(text[i + 1]);
        if (low < 0 || high < 0)
            return std::nullopt;
        // Letters pair low, then high, so "MC" gives 2*16+12 = 44, that is 0x2C.
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::optional<std::int32_t> ParseProfileInt(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsProfileSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // The magnitude of INT32_MIN is one more than INT32_MAX.
    const std::int64_t limit =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        // Checked after each digit in 64 bits, so the value cannot overflow. "2147483648" fails on
        // its own but passes after '-', giving INT32_MIN.
        if (magnitude > limit)
            return std::nullopt;
    }
    if (i == firstDigit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::wstring FormatProfileInt(std::int32_t value)
{
    return std::to_wstring(value);
}
