/*
 * Quotes an argument only when it is empty or holds a blank, tab or quote; backslashes before a
 * quote or the closing quote are doubled and each quote gets one more, so a\"b becomes "a\\\"b".
 */
#include "tests/support/CommandLine.h"

#include "tests/support/Utf8.h"

namespace harness {

std::wstring CommandLineArgument(const std::string& arg)
{
    const std::wstring wide = FromUtf8(arg);
    if (!wide.empty() && wide.find_first_of(L" \t\"") == std::wstring::npos)
        return wide;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : wide) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace harness
