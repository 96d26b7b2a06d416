// Where the program's own files lie.
#pragma once

#include <string>
#include <string_view>

// Directory of the executable with its final backslash ("C:\Tools\" for
// "C:\Tools\Quellan.EXE"): trailing backslashes, then trailing forward
// slashes, are dropped, and the rest is cut just after the last backslash.
// A path with no backslash gives the empty text.
std::wstring AppDirFromModulePath(std::wstring_view path);
