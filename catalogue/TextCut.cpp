#include "catalogue/TextCut.h"

namespace {

// Code-unit ranges, also where wchar_t is 32 bits wide, so a text cuts the
// same way on every build.
bool IsHighSurrogate(wchar_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(wchar_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

} // namespace

std::size_t SafeCutLength(std::wstring_view text, std::size_t maxChars)
{
    if (text.size() <= maxChars)
        return text.size();
    std::size_t length = maxChars;
    if (length > 0 && IsHighSurrogate(text[length - 1]) && IsLowSurrogate(text[length]))
        --length;
    return length;
}
