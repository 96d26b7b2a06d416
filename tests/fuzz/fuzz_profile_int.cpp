// Integers of the settings file, checked against a plain reading of the digits.
#include "FuzzInput.h"
#include "framework/ProfileCodec.h"

#include <optional>

namespace {

// Accepts leading whitespace, one optional sign and at least one digit, and ignores any text after
// the digits. It gives nullopt when no digit follows or the value leaves int32 range.
std::optional<std::int32_t> Reference(const std::wstring& text)
{
    std::size_t i = text.find_first_not_of(L" \t\n\v\f\r");
    if (i == std::wstring::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == L'+' || text[i] == L'-')
        negative = text[i++] == L'-';
    std::size_t end = i;
    while (end < text.size() && text[end] >= L'0' && text[end] <= L'9')
        ++end;
    if (end == i)
        return std::nullopt;
    // Leading zeros are dropped, keeping one for "000", so the cap counts significant digits:
    // "-0002147483648" reads 2147483648, which negates to INT32_MIN.
    while (i + 1 < end && text[i] == L'0')
        ++i;
    // More than 10 significant digits cannot fit in 32 bits, and rejecting them here keeps the
    // long long from overflowing.
    if (end - i > 10)
        return std::nullopt;
    long long value = 0;
    for (std::size_t k = i; k < end; ++k)
        value = value * 10 + (text[k] - L'0');
    if (negative)
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = TextFromInput(data, size);
    const auto value = ParseProfileInt(text);
    FUZZ_CHECK(value == Reference(text));
    if (value)
        FUZZ_CHECK(ParseProfileInt(FormatProfileInt(*value)) == value);
    return 0;
}
