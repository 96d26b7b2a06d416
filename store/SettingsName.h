// The names by which every part of Quellan finds the settings file and its
// lock. Platform-free, so the rule is checked without a desktop.
#pragma once

#include <string>
#include <string_view>

namespace store {

// "Quellan.INI" for "C:\Tools\Quellan.exe": the executable's name with its
// extension replaced. The program and Pellix.dll (loaded into it) both take
// the file's name from the running executable, so they name one file.
std::wstring SettingsFileName(std::wstring_view exePath);

// The name of the lock of every change of that file, in the session's
// namespace: one per file name, whatever folder the file lies in, since a
// change may move the file from one folder to the other.
std::wstring SettingsLockName(std::wstring_view fileName);

}  // namespace store
