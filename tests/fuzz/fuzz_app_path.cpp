// The executable's directory: a prefix of the path ending in the last
// backslash that survives the trimming, for paths of any length.
#include "FuzzInput.h"
#include "app/AppPath.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring path = TextFromInput(data, size);
    const std::wstring dir = AppDirFromModulePath(path);

    std::wstring_view trimmed = path;
    while (!trimmed.empty() && trimmed.back() == L'\\')
        trimmed.remove_suffix(1);
    while (!trimmed.empty() && trimmed.back() == L'/')
        trimmed.remove_suffix(1);

    FUZZ_CHECK(dir.size() <= trimmed.size());
    FUZZ_CHECK(trimmed.compare(0, dir.size(), dir) == 0);
    FUZZ_CHECK(dir.empty() || dir.back() == L'\\');
    FUZZ_CHECK(trimmed.substr(dir.size()).find(L'\\') == std::wstring_view::npos);
    return 0;
}
