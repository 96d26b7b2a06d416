#include "listview/DigitClass.h"

#include <algorithm>
#include <iterator>

namespace {

// First code points of the runs of ten decimal digits (Unicode category Nd)
// in U+0100..U+FFFF, from the Unicode 14 character database. Characters past
// U+FFFF are left out: on Windows they arrive as two surrogates, neither of
// them a digit, and this build should sort texts the same way.
constexpr char32_t kDigitZeros[] = {
    0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90,
    0x1B50, 0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

} // namespace

bool IsWideDecimalDigit(wchar_t ch)
{
    const auto code = static_cast<char32_t>(ch);
    const auto* next = std::upper_bound(std::begin(kDigitZeros), std::end(kDigitZeros), code);
    if (next == std::begin(kDigitZeros))
        return false;
    return code - *std::prev(next) < 10;
}
