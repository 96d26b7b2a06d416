// Column layouts and the sort's reading of cell texts.
#include "listview/ColumnLayout.h"
#include "listview/DigitClass.h"
#include "listview/SortText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

// Readable failures for column lists.
void PrintTo(const ColumnLayoutEntry& e, std::ostream* out)
{
    *out << '"' << std::string(e.name.begin(), e.name.end()) << "\"," << e.width;
}

namespace {

struct LayoutCase {
    std::wstring spec;
    std::vector<ColumnLayoutEntry> columns;
};

// The cases fix the grammar as the parser reads it: a name runs to the first comma, semicolons
// included, and the width runs to the next semicolon. So "A;B,20" gives one column "A;B",
// "A,10;;B,2" gives a second name ";B", and a last entry with no comma yields nothing. The width
// is a leading integer: " 12" gives 12, "8px" gives 8, and "x9" or an empty width gives 0.
TEST(ColumnLayout, FollowsTheGrammarAndItsOddCases)
{
    const LayoutCase cases[] = {
        {L"Title,300;Class,200;Pos,30", {{L"Title", 300}, {L"Class", 200}, {L"Pos", 30}}},
        {L"", {}},
        {L"A,10;B", {{L"A", 10}}},             // a trailing entry without a comma is dropped
        {L"A;B,20", {{L"A;B", 20}}},           // an entry without a comma joins the next name
        {L"A,;B,5", {{L"A", 0}, {L"B", 5}}},
        {L"A,10;", {{L"A", 10}}},
        {L",10", {{L"", 10}}},
        {L";,10", {{L";", 10}}},
        {L"A,10;;B,2", {{L"A", 10}, {L";B", 2}}},
        {L"A, 12;B,\t+7;C,8px;D,x9", {{L"A", 12}, {L"B", 7}, {L"C", 8}, {L"D", 0}}},
        {L"A,1,2;B,3", {{L"A", 1}, {L"B", 3}}},   // the width stops at the second comma
        {L"A,5;B,6;C", {{L"A", 5}, {L"B", 6}}},
    };
    for (const auto& c : cases) {
        // &c - cases is the element's index, so a failure names the case that failed.
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(ParseColumnLayout(c.spec), c.columns);
    }
}

// Widths are clamped into 0..32767, not wrapped: 65566 taken modulo 65536 would give 30, yet 32767
// is expected, and a value beyond int's range clamps rather than failing to read.
TEST(ColumnLayout, KeepsWidthsWithinSixteenBits)
{
    const LayoutCase cases[] = {
        {L"A,-5", {{L"A", 0}}},
        {L"A,-2147483648", {{L"A", 0}}},
        {L"A,32767", {{L"A", 32767}}},
        {L"A,32768", {{L"A", 32767}}},
        {L"A,65566", {{L"A", 32767}}},
        {L"A,99999999999999999999", {{L"A", 32767}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(ParseColumnLayout(c.spec), c.columns);
    }
}

TEST(ColumnLayout, KeepsLongNamesWhole)
{
    // 5000 characters are more than any small fixed buffer holds, so a name cut short would show
    // up here.
    const std::wstring name(5000, L'n');
    const auto columns = ParseColumnLayout(name + L",40");
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].name, name);
    EXPECT_EQ(columns[0].width, 40);
}

struct LeadingIntCase {
    const wchar_t* text;
    int expected;
};

// White space (tab, CR and LF included) is skipped, then one sign that must touch the digits, then
// digits up to the first other character, clamped to int: "- 7" and "--7" give 0, "1 2" gives 1,
// and 2147483648 gives INT_MAX rather than wrapping.
TEST(ColumnLayout, ReadsLeadingIntegersSaturating)
{
    const LeadingIntCase cases[] = {
        {L"", 0}, {L"abc", 0}, {L"-", 0}, {L"+", 0}, {L" ", 0},
        {L"7", 7}, {L"  7", 7}, {L"\t\r\n-7", -7}, {L"+7", 7}, {L"007", 7},
        {L"12abc", 12}, {L"1 2", 1}, {L"- 7", 0}, {L"--7", 0},
        {L"2147483647", INT_MAX}, {L"2147483648", INT_MAX},
        {L"-2147483648", INT_MIN}, {L"-2147483649", INT_MIN},
        {L"99999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(ReadLeadingInt(c.text), c.expected);
    }
}

struct KindCase {
    const wchar_t* text;
    bool numeric;
    bool date;
};

// Numeric means digits with at most one dot, so signs, blanks and exponents fail while the empty
// text and a lone "." pass. A date is two, two and four digits joined by hyphens, so "1-12-2006",
// a five-digit year and dotted or slashed forms fail. Digits of other scripts and full-width
// digits count; Latin-1's superscript and fraction signs and the surrogate halves do not.
TEST(SortText, TellsNumbersAndDates)
{
    const KindCase cases[] = {
        {L"", true, false},
        {L"10", true, false},
        {L"1.5", true, false},
        {L".5", true, false},
        {L"5.", true, false},
        {L".", true, false},
        {L"1.2.3", false, false},
        {L"-5", false, false},
        {L"+5", false, false},
        {L" 5", false, false},
        {L"1e5", false, false},
        {L"12abc", false, false},
        {L"31-12-2006", false, true},
        {L"01-01-2007", false, true},
        {L"2007-01-31", false, false},
        {L"12/05/2007", false, false},
        {L"1-12-2006", false, false},
        {L"31-12-20066", false, false},
        {L"31-12-200a", false, false},
        {L"31.12.2006", false, false},
        {L"\u00B2", false, false},           // superscript two: Latin-1 is not asked
        {L"\u00BD", false, false},
        {L"\u0660\u0661", true, false},      // Arabic-Indic digits
        {L"\uFF11\uFF12.\uFF15", true, false}, // full-width digits
        {L"\u0966\u0967-\u0966\u0968-\u0968\u0966\u0966\u0969", false, true},
        {L"\u0100", false, false},
        {L"\xD83D\xDFD8", false, false},     // a supplementary character, as two halves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(IsNumericText(c.text), c.numeric);
        EXPECT_EQ(IsDateText(c.text), c.date);
    }
}

// The first list must be classed as decimal digits and the second, surrogate halves included, must
// not.
TEST(SortText, SystemClassifiesDigitsBeyondLatin1)
{
    for (wchar_t ch : {L'\u0660', L'\u0669', L'\u06F5', L'\u0966', L'\u0E50', L'\uFF10', L'\uFF19'})
        EXPECT_TRUE(IsWideDecimalDigit(ch)) << std::hex << static_cast<unsigned>(ch);
    for (wchar_t ch : {L'\u0100', L'\u0391', L'\u4E00', L'\uFF21', L'\u2160', wchar_t(0xD800), wchar_t(0xDFFF)})
        EXPECT_FALSE(IsWideDecimalDigit(ch)) << std::hex << static_cast<unsigned>(ch);
}

struct RealCase {
    std::wstring text;
    double value;
};

// A leading number is read as optional white space and sign, ASCII digits, one dot, then an
// exponent only if digits follow it, so "1e" gives 1 and "0x10" gives 0. Length sets no limit: the
// last case puts the 1 at 10^-5001 and the exponent 5002 lifts it to 10, so the fraction must not
// underflow to 0 before the exponent applies.
TEST(SortText, ReadsTheLeadingNumber)
{
    const RealCase cases[] = {
        {L"", 0}, {L"abc", 0}, {L".", 0}, {L"-", 0}, {L"+.", 0}, {L"e5", 0},
        {L"12", 12}, {L"12abc", 12}, {L"  -3.25", -3.25}, {L"+4", 4},
        {L"1.5", 1.5}, {L"1.25", 1.25}, {L".5", 0.5}, {L"5.", 5}, {L"1.2.3", 1.2},
        {L"1e3", 1000}, {L"1E+3", 1000}, {L"2.5e-1", 0.25}, {L"1e", 1}, {L"1e+", 1}, {L"1ex", 1},
        {L"0x10", 0}, {L"inf", 0}, {L"nan", 0}, {L"1,5", 1},
        {L"\u0661", 0},                         // only ASCII digits carry a value
        {L"31-12-2006", 31},
        {std::wstring(40, L'1'), 1.1111111111111111e39},   // longer than any fixed buffer
        {L"3" + std::wstring(5000, L' '), 3},
        {std::wstring(5000, L'0') + L"7", 7},
        {L"0." + std::wstring(5000, L'0') + L"1e5002", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_DOUBLE_EQ(TextToReal(c.text), c.value);
    }
}

// Results past the largest double give HUGE_VAL with their sign, and results below the smallest
// give 0: 400 nines is about 1e400, and 1e-401 is too small. A zero mantissa stays 0 whatever its
// exponent.
TEST(SortText, SaturatesValuesOutOfRange)
{
    EXPECT_EQ(TextToReal(L"1e999"), HUGE_VAL);
    EXPECT_EQ(TextToReal(L"-1e999"), -HUGE_VAL);
    EXPECT_EQ(TextToReal(L"1e99999999999999999999999"), HUGE_VAL);
    EXPECT_EQ(TextToReal(L"1e-999"), 0.0);
    EXPECT_EQ(TextToReal(L"0.0001e-99999999999999999"), 0.0);
    EXPECT_EQ(TextToReal(L"0e99999"), 0.0);
    EXPECT_EQ(TextToReal(std::wstring(400, L'9')), HUGE_VAL);
    EXPECT_EQ(TextToReal(L"0." + std::wstring(400, L'0') + L"1"), 0.0);
}

struct CompareCase {
    const wchar_t* a;
    const wchar_t* b;
    int expected;
};

// Texts compare by their read value as -1, 0 or 1, and the reversed call below must give the
// negation: "9" comes before "10", "1.50" equals "1.5", "" and "abc" both read 0, and two values
// that both saturate compare equal.
TEST(SortText, ComparesNumbers)
{
    const CompareCase cases[] = {
        {L"9", L"10", -1}, {L"10", L"100", -1}, {L"100", L"9", 1},
        {L"1.25", L"1.5", -1}, {L"1.50", L"1.5", 0},
        {L"", L"12abc", -1}, {L"", L"abc", 0}, {L"5", L"abc", 1},
        {L"007", L"7", 0}, {L"1e999", L"1e998", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(CompareNumericTexts(c.a, c.b), c.expected);
        EXPECT_EQ(CompareNumericTexts(c.b, c.a), -c.expected);
    }
}

// Year decides first, then month, then day: "31-12-2006" comes before "01-01-2007" despite its
// day, and "05-03-2007" before "04-04-2007" by month. Per the cases' notes, a part the text does
// not reach reads 0, "2" matches "0002", and "-200" reads as a negative year.
TEST(SortText, ComparesDatesYearThenMonthThenDay)
{
    const CompareCase cases[] = {
        {L"31-12-2006", L"01-01-2007", -1},
        {L"05-03-2007", L"04-04-2007", -1},
        {L"04-04-2007", L"05-04-2007", -1},
        {L"05-04-2007", L"05-04-2007", 0},
        {L"01-01-2007", L"", 1},               // parts a text does not reach read 0
        {L"01-01-2007", L"01-01-", 1},
        {L"01-01-2007", L"01-01-2", 1},        // "2" against 2007
        {L"01-01-0002", L"01-01-2", 0},
        {L"01-01-2007", L"abc", 1},
        {L"01-02-2007", L"01- 2-2007", 0},     // a part may start with white space
        {L"01-01-2007", L"01-01--2007", 1},    // "-200" is a negative year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(CompareDateTexts(c.a, c.b), c.expected);
        EXPECT_EQ(CompareDateTexts(c.b, c.a), -c.expected);
    }
}

} // namespace
