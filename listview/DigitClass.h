// Decimal digits beyond Latin-1, as the system classifies them.
#pragma once

// Whether a character from U+0100 upward is a decimal digit. Callers settle
// U+0000..U+00FF themselves: there only '0'..'9' are digits.
bool IsWideDecimalDigit(wchar_t ch);
