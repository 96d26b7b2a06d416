#include "listview/SortText.h"

#include "listview/ColumnLayout.h"
#include "listview/DigitClass.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool IsAsciiDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Beyond '0'..'9' only the system's digits from U+0100 up count; nothing else
// of Latin-1 (not even superscripts or fractions) does.
bool IsDecimalDigit(wchar_t ch)
{
    if (IsAsciiDigit(ch))
        return true;
    if (static_cast<std::uint32_t>(ch) < 0x100)
        return false;
    return IsWideDecimalDigit(ch);
}

bool IsRealSpace(wchar_t ch)
{
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The part of a text a date field stands in, as much of it as the text has.
int DatePart(std::wstring_view text, std::size_t start, std::size_t length)
{
    if (start >= text.size())
        return 0;
    return ReadLeadingInt(text.substr(start, length));
}

// The leading number of a text, taken apart so it can be read with the "C"
// rules and no locale: sign, the mantissa's characters, and the decimal
// exponent of its first significant digit (enough to tell overflow from
// underflow).
struct LeadingNumber {
    std::string chars;
    bool negative = false;
    long long magnitude = 0;
};

// Index past the digits starting at i.
std::size_t SkipDigits(std::wstring_view text, std::size_t i)
{
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    return i;
}

// Reads an exponent ("e", optional sign, digits) at i; leaves i and the
// exponent alone when there is no complete one.
void ReadExponent(std::wstring_view text, std::size_t& i, std::string& chars, long long& exponent)
{
    if (i >= text.size() || (text[i] != L'e' && text[i] != L'E'))
        return;
    std::size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == L'+' || text[j] == L'-'))
        negative = text[j++] == L'-';
    const std::size_t first = j;
    const std::size_t end = SkipDigits(text, j);
    if (end == first)
        return;
    // Saturate well past any double's range; the exact figure stops mattering.
    long long value = 0;
    for (; j < end; ++j)
        value = std::min(value * 10 + (text[j] - L'0'), 1'000'000'000'000'000LL);
    chars += negative ? "e-" : "e";
    chars.append(std::string(text.begin() + first, text.begin() + end));
    exponent = negative ? -value : value;
    i = end;
}

bool ReadLeadingNumber(std::wstring_view text, LeadingNumber& number)
{
    std::size_t i = 0;
    while (i < text.size() && IsRealSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        number.negative = text[i++] == L'-';
    const std::size_t intStart = i;
    const std::size_t intEnd = SkipDigits(text, i);
    std::size_t fracStart = intEnd, fracEnd = intEnd;
    if (intEnd < text.size() && text[intEnd] == L'.') {
        fracStart = intEnd + 1;
        fracEnd = SkipDigits(text, fracStart);
    }
    if (intEnd == intStart && fracEnd == fracStart)
        return false;
    for (std::size_t k = intStart; k < fracEnd; ++k)
        number.chars.push_back(static_cast<char>(text[k]));
    // Decimal position of the first significant digit, for telling an
    // out-of-range value's direction.
    long long position = 0;
    std::size_t k = intStart;
    while (k < intEnd && text[k] == L'0')
        ++k;
    if (k < intEnd) {
        position = static_cast<long long>(intEnd - k);
    } else {
        k = fracStart;
        while (k < fracEnd && text[k] == L'0')
            ++k;
        position = -static_cast<long long>(k - fracStart);
    }
    long long exponent = 0;
    i = fracEnd;
    ReadExponent(text, i, number.chars, exponent);
    number.magnitude = position + exponent;
    return true;
}

} // namespace

bool IsNumericText(std::wstring_view text)
{
    bool seenPoint = false;
    for (wchar_t ch : text) {
        if (IsDecimalDigit(ch))
            continue;
        if (ch != L'.' || seenPoint)
            return false;
        seenPoint = true;
    }
    return true;
}

bool IsDateText(std::wstring_view text)
{
    if (text.size() != 10)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 2 || i == 5;
        if (dash ? text[i] != L'-' : !IsDecimalDigit(text[i]))
            return false;
    }
    return true;
}

int CompareNumericTexts(std::wstring_view a, std::wstring_view b)
{
    const double x = TextToReal(a);
    const double y = TextToReal(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareDateTexts(std::wstring_view a, std::wstring_view b)
{
    if (int order = Sign(DatePart(a, 6, 4), DatePart(b, 6, 4)))
        return order;
    if (int order = Sign(DatePart(a, 3, 2), DatePart(b, 3, 2)))
        return order;
    return Sign(DatePart(a, 0, 2), DatePart(b, 0, 2));
}

double TextToReal(std::wstring_view text)
{
    LeadingNumber number;
    if (!ReadLeadingNumber(text, number))
        return 0.0;
    double value = 0.0;
    const char* first = number.chars.data();
    const char* last = first + number.chars.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = number.magnitude > 0 ? HUGE_VAL : 0.0;
    return number.negative ? -value : value;
}
