// The sort's text reading: kinds never overlap, comparisons are antisymmetric
// (the list's sort relies on it), and numbers read as the C library reads them.
#include "FuzzInput.h"
#include "listview/SortText.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// strtod in the "C" locale, for ASCII texts whose leading number is in the
// decimal form that TextToReal reads (strtod also takes inf, nan and hex).
bool ReferenceReal(const std::wstring& text, double& value)
{
    std::string narrow;
    for (wchar_t ch : text) {
        if (ch <= 0 || ch > 0x7F)
            return false;
        narrow.push_back(static_cast<char>(ch));
    }
    std::size_t i = narrow.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return false;
    if (narrow[i] == '+' || narrow[i] == '-')
        ++i;
    const std::string rest = narrow.substr(i, 2);
    if (rest.empty() || rest[0] == 'i' || rest[0] == 'I' || rest[0] == 'n' || rest[0] == 'N' ||
        rest == "0x" || rest == "0X")
        return false;
    value = std::strtod(narrow.c_str(), nullptr);
    return true;
}

void CheckPair(const std::wstring& a, const std::wstring& b)
{
    FUZZ_CHECK(!(IsDateText(a) && IsNumericText(a)));
    const double x = TextToReal(a);
    FUZZ_CHECK(!std::isnan(x));
    double expected = 0;
    if (ReferenceReal(a, expected))
        FUZZ_CHECK(x == expected);

    FUZZ_CHECK(CompareNumericTexts(a, a) == 0);
    FUZZ_CHECK(CompareDateTexts(a, a) == 0);
    const int numeric = CompareNumericTexts(a, b);
    FUZZ_CHECK(numeric >= -1 && numeric <= 1);
    FUZZ_CHECK(numeric == -CompareNumericTexts(b, a));
    const int date = CompareDateTexts(a, b);
    FUZZ_CHECK(date >= -1 && date <= 1);
    FUZZ_CHECK(date == -CompareDateTexts(b, a));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

// Two texts separated by the first '|'.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring input = TextFromInput(data, size);
    const std::size_t bar = input.find(L'|');
    const std::wstring a = input.substr(0, bar);
    const std::wstring b = bar == std::wstring::npos ? std::wstring() : input.substr(bar + 1);
    CheckPair(a, b);
    CheckPair(b, a);
    return 0;
}
