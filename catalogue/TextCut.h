// Cutting window texts to a length limit without splitting a character.
#pragma once

#include <cstddef>
#include <string_view>

// Length of the longest prefix of at most maxChars code units that does not
// end between the high and the low half of a surrogate pair.
std::size_t SafeCutLength(std::wstring_view text, std::size_t maxChars);
