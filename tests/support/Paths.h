// Where things are, seen from inside the Wine prefix.
#pragma once

#include <string>

namespace harness {

// Directory of the running test executable (bin/ of the build tree), no
// trailing separator; the program, its DLL and the helper lie there.
std::wstring TestExeDir();
std::wstring BesideTestExe(const std::wstring& fileName);

// The Windows directory of the prefix (C:\windows), where a bare profile
// file name lands, and a file in it.
std::wstring WinePrefixWindowsDir();
std::wstring WindowsDirFile(const std::wstring& fileName);

// The host path of a Windows path (Wine only; empty elsewhere).
std::string UnixPathOf(const std::wstring& windowsPath);

bool RunningOnWine();

}  // namespace harness
