// How the list sort reads the texts of a column: as numbers, as DD-MM-YYYY
// dates, or (left to the caller) as plain text.
#pragma once

#include <string_view>

// Digits with at most one '.'; the empty text counts as numeric.
bool IsNumericText(std::wstring_view text);

// Exactly DD-MM-YYYY: ten characters, digits but at positions 2 and 5, which
// hold '-'.
bool IsDateText(std::wstring_view text);

// -1, 0 or 1 by the values TextToReal reads from the two texts.
int CompareNumericTexts(std::wstring_view a, std::wstring_view b);

// -1, 0 or 1 by year, then month, then day; parts a text does not reach are 0.
int CompareDateTexts(std::wstring_view a, std::wstring_view b);

// Value of the number the text starts with (leading white space, optional
// sign, digits with an optional '.' fraction, optional exponent), 0 when it
// starts with none. The decimal point is '.' whatever the locale; a value past
// the range of double is infinite, one below it 0.
double TextToReal(std::wstring_view text);
