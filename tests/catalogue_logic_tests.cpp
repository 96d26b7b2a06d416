// Position texts and title cutting of the window catalogue.
#include "catalogue/DigitsToInt.h"
#include "catalogue/TextCut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DigitsCase {
    const wchar_t* text;
    unsigned radix;
    int expected;
};

TEST(CatalogueDigitsToInt, ReadsDigitsLettersAndOddInput)
{
    const DigitsCase cases[] = {
        {L"12", 10, 12},
        {L"0", 10, 0},
        {L"", 10, 0},
        {L"007", 10, 7},
        {L"2147483647", 10, 2147483647},
        {L"ff", 16, 255},
        {L"FF", 16, 255},
        {L"Zz", 36, 35 * 36 + 35},
        {L"101", 2, 5},
        {L"9", 2, 9},             // a digit may exceed the radix
        {L"19", 2, 1 * 2 + 9},
        {L"A", 10, 10},
        {L"12", 1, 0},            // radix outside 2..36
        {L"12", 37, 0},
        {L"12", 0, 0},
        {L"x!", 1, 0},            // the radix is checked before the text
        {L"1 2", 10, -1},
        {L"-5", 10, -1},
        {L"+5", 10, -1},
        {L"12.0", 10, -1},
        {L"\x0661", 10, -1},      // digits other than ASCII are not digits here
        {L"\u00C4", 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "radix " << c.radix << " text #" << (&c - cases));
        EXPECT_EQ(DigitsToInt(c.text, c.radix), c.expected);
    }
}

TEST(CatalogueDigitsToInt, WrapsLikeSigned32BitSum)
{
    EXPECT_EQ(DigitsToInt(L"2147483648", 10), INT32_MIN);
    EXPECT_EQ(DigitsToInt(L"4294967295", 10), -1);
    EXPECT_EQ(DigitsToInt(L"4294967296", 10), 0);
    EXPECT_EQ(DigitsToInt(L"4294967309", 10), 13);
    EXPECT_EQ(DigitsToInt(L"FFFFFFFF", 16), -1);
    EXPECT_EQ(DigitsToInt(L"100000000", 16), 0);
    // Long texts still answer; every power of 2 from 32 up vanishes.
    EXPECT_EQ(DigitsToInt(std::wstring(1000, L'1') + L"1", 2), -1);
    EXPECT_EQ(DigitsToInt(std::wstring(100000, L'0') + L"42", 10), 42);
}

TEST(CatalogueDigitsToInt, ReadsBackEveryFormattedPosition)
{
    for (int i : {0, 1, 9, 10, 99, 100, 4095, 65536, 1000000, INT32_MAX})
        EXPECT_EQ(DigitsToInt(std::to_wstring(i), 10), i);
}

struct CutCase {
    std::wstring text;
    std::size_t max;
    std::size_t expected;
};

TEST(CatalogueTextCut, NeverEndsInsideASurrogatePair)
{
    const std::wstring pair = L"\xD83D\xDE00"; // one character outside the BMP
    const CutCase cases[] = {
        {L"", 258, 0},
        {L"abc", 258, 3},
        {L"abc", 2, 2},
        {L"abc", 0, 0},
        {L"a" + pair, 2, 1},             // would end after the high half
        {L"a" + pair, 3, 3},             // the whole pair fits
        {L"a" + pair + L"b", 3, 3},
        {pair, 1, 0},
        {L"a\xD83D" L"b", 2, 2},        // a lone high surrogate is no pair
        {L"a\xDE00\xDE00", 2, 2},       // two low halves are no pair either
        {L"a\xD83D\xD83D\xDE00", 3, 2},
        {L"a\xD83D\xD83D\xDE00", 2, 2},
        {std::wstring(300, L'x'), 258, 258},
        {std::wstring(257, L'x') + pair, 258, 257},
        {std::wstring(256, L'x') + pair + L"tail", 258, 258},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(SafeCutLength(c.text, c.max), c.expected);
    }
}

} // namespace
