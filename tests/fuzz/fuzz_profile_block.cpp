// Byte blocks of the settings file: decoding never half-reads, and encoding
// and decoding undo each other.
#include "FuzzInput.h"
#include "framework/ProfileCodec.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = TextFromInput(data, size);
    const auto decoded = DecodeProfileBlock(text);
    if (decoded) {
        FUZZ_CHECK(decoded->size() * 2 == text.size());
        FUZZ_CHECK(EncodeProfileBlock(*decoded) == text);
    } else {
        // A rejection is correct only for text that is not an even-length run of the sixteen
        // letters 'A'..'P', two per byte; any such run must decode.
        bool wellFormed = text.size() % 2 == 0;
        for (wchar_t ch : text)
            wellFormed = wellFormed && ch >= L'A' && ch <= L'P';
        FUZZ_CHECK(!wellFormed);
    }

    // Every raw input, whatever its first byte, must encode to text that decodes back to exactly
    // the same bytes.
    const std::span<const std::uint8_t> bytes(data, size);
    const std::wstring encoded = EncodeProfileBlock(bytes);
    const auto back = DecodeProfileBlock(encoded);
    FUZZ_CHECK(back && back->size() == size);
    FUZZ_CHECK(std::equal(back->begin(), back->end(), bytes.begin()));
    return 0;
}
