/*
 * Asks the system's character classification whether one UTF-16 unit is a digit.
 */
#include "listview/DigitClass.h"

#include <windows.h>

bool IsWideDecimalDigit(wchar_t ch)
{
    WORD type = 0;
    // A failed lookup counts as not a digit.
    if (!GetStringTypeW(CT_CTYPE1, &ch, 1, &type))
        return false;
    return (type & C1_DIGIT) != 0;
}
