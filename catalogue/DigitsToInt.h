// Turns a row's position text back into an index.
#pragma once

#include <string_view>

// Value of a text of digits and letters (A = 10 ... Z = 35, either case) in the
// given radix. A radix outside 2..36 gives 0, the empty text 0, and any other
// character -1. A digit may exceed the radix; the sum wraps like a signed
// 32-bit value.
int DigitsToInt(std::wstring_view text, unsigned radix);
