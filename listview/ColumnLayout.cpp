#include "listview/ColumnLayout.h"

#include <algorithm>
#include <limits>

namespace {

// A hidden column's width is given back from 16 bits when it is shown again,
// so a wider one would come back as some other width.
constexpr int kMaxColumnWidth = 32767;

bool IsLeadingSpace(wchar_t ch)
{
    return ch == L' ' || (ch >= L'\t' && ch <= L'\r');
}

} // namespace

int ReadLeadingInt(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsLeadingSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    // Accumulate towards the sign's own limit so INT_MIN is reachable.
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    int value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        const int digit = text[i] - L'0';
        if (negative) {
            if (value < (kMin + digit) / 10)
                return kMin;
            value = value * 10 - digit;
        } else {
            if (value > (kMax - digit) / 10)
                return kMax;
            value = value * 10 + digit;
        }
    }
    return value;
}

std::vector<ColumnLayoutEntry> ParseColumnLayout(std::wstring_view spec)
{
    std::vector<ColumnLayoutEntry> entries;
    std::size_t pos = 0;
    while (pos < spec.size()) {
        const std::size_t comma = spec.find(L',', pos);
        if (comma == std::wstring_view::npos)
            break;
        std::size_t end = spec.find(L';', comma + 1);
        if (end == std::wstring_view::npos)
            end = spec.size();
        const int width = ReadLeadingInt(spec.substr(comma + 1, end - comma - 1));
        entries.push_back({std::wstring(spec.substr(pos, comma - pos)),
                           ClampColumnWidth(width)});
        pos = end + 1;
    }
    return entries;
}

int ClampColumnWidth(int width)
{
    return std::clamp(width, 0, kMaxColumnWidth);
}
