// Position texts: the linear reading agrees with weighting every digit by its
// own power of the radix, wrapping in 32 bits.
#include "FuzzInput.h"
#include "catalogue/DigitsToInt.h"

namespace {

// Returns 0 for a radix outside 2..36 and -1 at the first non-alphanumeric unit; digits are not
// checked against the radix. For example, "1A" in radix 16 gives 1*16 + 10 = 26.
int Reference(const std::wstring& text, unsigned radix)
{
    if (radix < 2 || radix > 36)
        return 0;
    std::uint32_t sum = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        wchar_t ch = text[i];
        std::uint32_t digit;
        // Clearing bit 0x20 upper-cases a letter, so 'a' and 'A' both give 65 - 55 = 10, and 'z'
        // gives 35.
        if (ch >= L'0' && ch <= L'9')
            digit = ch - L'0';
        else if ((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z'))
            digit = (ch & ~0x20) - 55;
        else
            return -1;
        std::uint32_t power = 1;
        for (std::size_t k = 0; k < n - i - 1; ++k)
            power *= radix;
        sum += digit * power;
    }
    return static_cast<std::int32_t>(sum);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned radix = data[0] % 40;
    const std::wstring text = TextFromInput(data + 1, size - 1);
    const int value = DigitsToInt(text, radix);
    // Each power is recomputed from scratch, so the reference is quadratic in length and longer
    // texts skip the comparison.
    if (text.size() <= 512)
        FUZZ_CHECK(value == Reference(text, radix));
    return 0;
}
