// Column layouts: the entries follow the text, widths stay in 0..32767, and the
// shared integer reading saturates like a wide reading would.
#include "FuzzInput.h"
#include "listview/ColumnLayout.h"

#include <algorithm>
#include <climits>

namespace {

long long WideLeadingInt(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == L' ' || (text[i] >= L'\t' && text[i] <= L'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = std::min(value * 10 + (text[i] - L'0'), 1LL << 40);
    return negative ? -value : value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring spec = TextFromInput(data, size);
    const long long wide = WideLeadingInt(spec);
    FUZZ_CHECK(ReadLeadingInt(spec) == std::clamp<long long>(wide, INT_MIN, INT_MAX));

    const auto columns = ParseColumnLayout(spec);
    FUZZ_CHECK(columns.size() <= static_cast<std::size_t>(std::count(spec.begin(), spec.end(), L',')));
    // Walk the text again: each entry's name starts where the last one ended.
    std::size_t pos = 0;
    for (const auto& column : columns) {
        FUZZ_CHECK(column.width >= 0 && column.width <= 32767);
        FUZZ_CHECK(column.name.find(L',') == std::wstring::npos);
        FUZZ_CHECK(spec.compare(pos, column.name.size(), column.name) == 0);
        pos += column.name.size();
        FUZZ_CHECK(spec[pos] == L',');
        const std::size_t end = std::min(spec.find(L';', pos + 1), spec.size());
        const long long width = WideLeadingInt(std::wstring_view(spec).substr(pos + 1, end - pos - 1));
        FUZZ_CHECK(column.width == std::clamp<long long>(width, 0, 32767));
        pos = end + 1;
    }
    // Whatever is left holds no complete entry.
    FUZZ_CHECK(pos >= spec.size() || spec.find(L',', pos) == std::wstring::npos);
    return 0;
}
