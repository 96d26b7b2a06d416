#include "catalogue/DigitsToInt.h"

#include <cstdint>

namespace {

// -1 for a character that is neither an ASCII digit nor an ASCII letter.
int DigitValue(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9')
        return ch - L'0';
    if (ch >= L'a' && ch <= L'z')
        ch = static_cast<wchar_t>(ch - L'a' + L'A');
    if (ch >= L'A' && ch <= L'Z')
        return ch - 55;
    return -1;
}

} // namespace

int DigitsToInt(std::wstring_view text, unsigned radix)
{
    if (radix < 2 || radix > 36)
        return 0;
    // Horner's rule gives the same sum of digit * radix^k modulo 2^32 as
    // weighting each digit separately, in linear time; unsigned arithmetic
    // makes the 32-bit wrap defined.
    std::uint32_t sum = 0;
    for (wchar_t ch : text) {
        const int digit = DigitValue(ch);
        if (digit < 0)
            return -1;
        sum = sum * radix + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(sum);
}
