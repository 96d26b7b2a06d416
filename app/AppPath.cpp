/*
 * Cuts an executable's path down to its directory, keeping the final backslash, after trailing
 * separators are trimmed.
 */
#include "app/AppPath.h"

namespace {

std::wstring_view TrimRight(std::wstring_view text, wchar_t ch)
{
    while (!text.empty() && text.back() == ch)
        text.remove_suffix(1);
    return text;
}

} // namespace

std::wstring AppDirFromModulePath(std::wstring_view path)
{
    // Only slashes after the backslashes go: "C:\Tools\/" keeps its last backslash and gives
    // "C:\Tools\".
    path = TrimRight(TrimRight(path, L'\\'), L'/');
    const std::size_t slash = path.rfind(L'\\');
    if (slash == std::wstring_view::npos)
        return {};
    return std::wstring(path.substr(0, slash + 1));
}
