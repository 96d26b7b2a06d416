// Title cutting: within the limit, never between the halves of a pair, and as
// long as that allows.
#include "FuzzInput.h"
#include "catalogue/TextCut.h"

#include <algorithm>

namespace {

bool High(wchar_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool Low(wchar_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::size_t maxChars = data[0] | ((data[1] & 0x01) << 8);
    const std::wstring text = WideFromBytes(data + 2, size - 2);
    const std::size_t cut = SafeCutLength(text, maxChars);
    FUZZ_CHECK(cut <= maxChars && cut <= text.size());
    if (cut > 0 && cut < text.size())
        FUZZ_CHECK(!(High(text[cut - 1]) && Low(text[cut])));
    const std::size_t longest = std::min(maxChars, text.size());
    FUZZ_CHECK(cut == longest || cut + 1 == longest);
    if (cut + 1 == longest)
        FUZZ_CHECK(High(text[cut]) && Low(text[cut + 1]));
    return 0;
}
